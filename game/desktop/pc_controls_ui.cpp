/*
 * Loads the pictures and texts of the mouse controls into one global store, and builds the small
 * interface pieces that the menus are made of. Load fills the store, Art and TextFor read from it,
 * and Picture and Say put the results on images and labels. The remaining functions set up rects,
 * sheets and buttons, or give positions measured from the middle of the screen.
 */
#include "game/desktop/pc_controls_ui.h"

#include <map>

#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/localization/localization.h"

namespace pondero::PcControlsUi {
namespace {

constexpr std::string_view AssetsLabel = "PcControls";
constexpr std::string_view FallbackLanguage = "en";

struct Assets {
  // The transparent comparison lets Art search by string_view without building a string.
  std::map<std::string, engine::Picture, std::less<>> pictures;
  std::map<std::pair<std::string, std::string>, std::string> texts;  // by key and language
  bool isLoaded = false;
};

// Marks a label whose texts are set in bold.
class Bold final : public Component {};

}  // namespace

bool Load(const std::filesystem::path& folder) {
  Assets& assets = Global<Assets>();
  // After a success the folder argument no longer matters, as nothing is read again.
  if (assets.isLoaded) return true;
  try {
    for (const engine::Picture& picture : engine::Picture::LoadSheet(AssetPath(folder / "art.svg")))
      assets.pictures[std::string(picture.Name())] = picture;
    ReadTexts(ReadFile(AssetPath(folder / "texts.tsv")));
    // Set last, so that an error in either file leaves the store marked as not loaded.
    assets.isLoaded = true;
  } catch (const Error&) {
    Log::Warning("{}: the pictures and the texts could not be loaded; the next level asks again.",
                 AssetsLabel);
    // Drops whatever was read before the error, so that the next try starts from an empty store.
    assets = {};
  }
  return assets.isLoaded;
}

bool IsLoaded() { return Global<Assets>().isLoaded; }

engine::Picture Art(std::string_view name) {
  const auto& pictures = Global<Assets>().pictures;
  if (const auto found = pictures.find(name); found != pictures.end()) return found->second;
  Log::Warning("{0}: no picture named {1} under the label {0}", AssetsLabel, name);
  // A missing name costs a warning and an empty picture, not an error.
  return {};
}

void ReadTexts(std::string_view content) {
  auto& texts = Global<Assets>().texts;
  // A new table replaces the old one entirely; texts are not merged.
  texts.clear();
  for (std::string& line : Split(content, '\n')) {
    if (line.ends_with('\r')) line.pop_back();
    const std::vector<std::string> fields = Split(line, '\t');
    // Lines with fewer than three fields, blank ones among them, are skipped, and fields after the
    // third are ignored. If a key and language occur twice, the later line wins.
    if (fields.size() >= 3 && !line.starts_with('#')) texts[{fields[0], fields[1]}] = fields[2];
  }
}

std::optional<std::string> TextFor(std::string_view key, std::string_view language) {
  const auto& texts = Global<Assets>().texts;
  const auto found = texts.find({std::string(key), std::string(language)});
  return found == texts.end() ? std::nullopt : std::optional(found->second);
}

void Say(const Ref<Label>& label, Phrase phrase) {
  const std::string text =
      TextFor(phrase.key, Localization::SelectedLocale().code)
          .value_or(TextFor(phrase.key, FallbackLanguage).value_or(std::string(phrase.english)));
  ShowTranslation(label, label->Get<Bold>() ? "<b>" + text + "</b>" : text);
}

// This leaves the present text as it is; the mark takes effect at the next Say, so call it before
// that.
void MakeBold(const Ref<Label>& label) { label->GetOrAdd<Bold>(); }

Ref<engine::Rect> Rect(std::string name, const Ref<Object>& parent) {
  return engine::Rect::Create(std::move(name), parent, {});
}

Ref<Image> Picture(std::string name, const Ref<Object>& parent, std::string_view picture, Vec2 at,
                   Vec2 size) {
  const Ref<Image> image = engine::Rect::Create(std::move(name), parent, size, at)->Add<Image>();
  // An empty name skips the search, and with it the warning that Art would log.
  if (!picture.empty()) image->image = Art(picture);
  return image;
}

Ref<Image> Track(const Ref<Object>& parent, float length) {
  constexpr float TrackHeight = 34;
  const Ref<Image> track = Picture("Track", parent, "pc_panel", {}, {length, TrackHeight});
  track->detail = 0.5f;  // so that the panel's corners fit
  return track;
}

Ref<Label> Text(std::string name, const Ref<Object>& parent, Vec2 at, Vec2 size, float fontSize) {
  const Ref<Label> label = engine::Rect::Create(std::move(name), parent, size, at)->Add<Label>();
  label->size = fontSize;
  label->shrink = 1;
  label->color = Ink;
  return label;
}

Ref<engine::Rect> Stretch(const Ref<Object>& object, float margin) {
  const Ref<engine::Rect> rect = engine::Rect::Of(object);
  rect->Fill();
  rect->SetMargins({{margin, margin}, {margin, margin}});
  return rect;
}

Ref<Image> Dim(std::string name, const Ref<Object>& parent) {
  const Ref<Image> dim = Stretch(Rect(std::move(name), parent))->Add<Image>();
  // The sheet starts fully transparent and yet takes hits; its owner raises the alpha to darken
  // the screen.
  dim->color = Color::Clear();
  dim->SetTakesHits(true);
  return dim;
}

Ref<Button> MakeClickable(const Ref<Object>& object) {
  const Ref<Button> button = object->Add<Button>();
  button->pressedTint = {0.72f, 0.72f, 0.72f};
  return button;
}

Vec2 Pointer() { return Input::PointerPosition() - Screen::kBox.Center(); }

Box BoxOf(const Ref<Object>& control) {
  // Canvases can be nested, so the walk goes up to the outermost one, whose box can be compared
  // with Pointer. The control must lie under a canvas.
  Ref<Canvas> canvas = control->GetInParent<Canvas>();
  while (!canvas->IsOutermost()) canvas = canvas->Parent()->GetInParent<Canvas>();
  return engine::Rect::Of(control)->BoxIn(canvas);
}

float AngleOf(DeviceOrientation orientation) {
  switch (orientation) {
    case DeviceOrientation::PortraitUpsideDown:
      return 180;
    case DeviceOrientation::LandscapeLeft:
      return 90;
    case DeviceOrientation::LandscapeRight:
      return -90;
    // Portrait, and every orientation not named above, counts as upright.
    default:
      return 0;
  }
}

}  // namespace pondero::PcControlsUi

#include "tools/play/corner_check.h"

#include "engine/assets/picture_source.h"
#include "engine/base/data_node.h"
#include "engine/base/paths.h"
#include "engine/base/scope_exit.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect.h"
#include "game/desktop/menu/controls_button.h"

namespace pondero::play {
namespace {

constexpr std::string_view kGameScreen = "content/screens/gameplay.yaml";
constexpr std::string_view kHintButton = "HintsButton";
// The stage's own ground, sky or wall: it alone may lie beneath the button.
constexpr std::string_view kBackdrop = "backdrop";
constexpr std::string_view kListFile = "content/level/phone_corner.yaml";
// Room for the finger that aims at the button, and for its halo.
constexpr float kMargin = 0.2f;
// An area that shows nothing of itself (a drop zone, the bounds of a drag) may reach beneath the
// button with less than this share of it: the rest is open to the finger.
constexpr float kUnseenShare = 0.25f;

// Pixels a world unit, when a picture is looked at under the button.
constexpr float kPixelsPerUnit = 40;
// The card, which cuts what lies beyond it: its rounded corner shows nothing, and an outline that
// runs along its edge, as that of ground drawn to the card's shape does, is lost in the card's rim.
constexpr Box kCard{{-2.7f, -3.4f}, {2.7f, 2.6f}};
constexpr float kCardRadius = 0.28f, kCardRim = 0.1f;

Box Shifted(const Box& box, Vec2 by) { return {box.min + by, box.max + by}; }

float AreaOf(const Box& box) { return box.IsEmpty() ? 0 : box.Width() * box.Height(); }

bool IsShown(const Ref<Renderer>& renderer) {
  return renderer->IsEnabled() && renderer->color.a > 0 && !renderer.As<SpriteMask>();
}

bool OnCard(Vec2 point) {
  const Vec2 inner{std::clamp(point.x, kCard.min.x + kCardRadius, kCard.max.x - kCardRadius),
                   std::clamp(point.y, kCard.min.y + kCardRadius, kCard.max.y - kCardRadius)};
  return kCard.Contains(point) && Distance(point, inner) <= kCardRadius - kCardRim &&
         point.x > kCard.min.x + kCardRim && point.y > kCard.min.y + kCardRim;
}

// What a renderer shows under the button: nothing, one flat colour over all of it (a wall, a
// floor, the ground cut away, an even wash of water), or something that can be told apart. Only a
// whole picture drawn as it is can be looked at pixel by pixel; anything else that reaches there
// counts as drawn.
enum class Cover { Nothing, Plain, Drawn };

Cover CoverOf(const Ref<Renderer>& renderer, const Box& corner, Vec2 origin) {
  const Ref<Sprite> sprite = renderer.As<Sprite>();
  if (!sprite || !sprite->image || sprite->mode != DrawMode::Simple || sprite->fill < 1)
    return Cover::Drawn;
  const Box local = sprite->LocalBounds();
  if (local.Width() <= 0 || local.Height() <= 0) return Cover::Nothing;
  const int width = std::max(1, RoundToInt(local.Width() * kPixelsPerUnit));
  const int height = std::max(1, RoundToInt(local.Height() * kPixelsPerUnit));
  const Bitmap pixels = sprite->image.Source()->Rasterize({.width = width, .height = height});
  const Affine toLocal = sprite->LocalToWorld().Inverse();
  // The picture's box before it is flipped, in its object's space.
  const Box box{
      {sprite->flipX ? -local.max.x : local.min.x, sprite->flipY ? -local.max.y : local.min.y},
      {sprite->flipX ? -local.min.x : local.max.x, sprite->flipY ? -local.min.y : local.max.y}};
  std::optional<Color> first;
  bool anyClear = false;
  for (float y = corner.min.y; y < corner.max.y; y += 1 / kPixelsPerUnit) {
    for (float x = corner.min.x; x < corner.max.x; x += 1 / kPixelsPerUnit) {
      if (!OnCard({x, y})) continue;
      Vec3 at = toLocal.Point({x + origin.x, y + origin.y, 0});
      if (sprite->flipX) at.x = -at.x;
      if (sprite->flipY) at.y = -at.y;
      const float column = (at.x - box.min.x) / box.Width() * width;
      const float row = (box.max.y - at.y) / box.Height() * height;
      const bool inside = column >= 0 && row >= 0 && column < width && row < height;
      const Color color =
          inside ? pixels.At(static_cast<int>(column), static_cast<int>(row)) : Color::Clear();
      if (color.a < 0.05f) {
        anyClear = true;
        continue;
      }
      if (!first) first = color;
      const float apart = std::max({std::abs(color.r - first->r), std::abs(color.g - first->g),
                                    std::abs(color.b - first->b), std::abs(color.a - first->a)});
      if (apart > 0.06f) return Cover::Drawn;
    }
  }
  if (!first) return Cover::Nothing;
  return anyClear ? Cover::Drawn : Cover::Plain;
}

std::string Describe(const Ref<Object>& thing, const Ref<Object>& stage, std::string_view what,
                     const Box& box) {
  return fmt::format(
      "{} {} lies under the phone button at the bottom left (x {:.2f} to {:.2f}, y "
      "{:.2f} to {:.2f})",
      what, thing->Path().substr(stage->Parent()->Path().size() + 1), box.min.x, box.max.x,
      box.min.y, box.max.y);
}

void Visit(const Ref<Object>& object, const Ref<Object>& stage, const Box& corner,
           std::vector<std::string>& found) {
  if (!object->IsActiveSelf()) return;
  const Vec2 origin = stage->Position().XY();
  // The backdrop may lie there, and be touched; what it holds is checked as anything else is.
  const bool backdrop = object->Parent() == stage && object->Name() == kBackdrop;
  std::optional<Box> drawn;  // The first of its pictures that shows something there.
  for (const Ref<Renderer>& renderer : object->GetAll<Renderer>()) {
    const Box box = Shifted(renderer->Bounds(), -origin);
    if (backdrop || drawn || !IsShown(renderer) || box.IsEmpty() || !box.Overlaps(corner)) continue;
    if (CoverOf(renderer, corner, origin) == Cover::Drawn) drawn = box;
  }
  bool reported = backdrop;
  for (const Ref<Collider>& collider : object->GetAll<Collider>()) {
    const Box box = Shifted(collider->Bounds(), -origin);
    const float share = AreaOf(box.Intersection(corner)) / std::max(AreaOf(box), 1e-6f);
    if (reported || !collider->IsEnabled() || !box.Overlaps(corner) ||
        (!drawn && share < kUnseenShare))
      continue;
    found.push_back(Describe(object, stage, "the touchable", box));
    reported = true;
  }
  if (drawn && !reported) found.push_back(Describe(object, stage, "the picture of", *drawn));
  for (const Ref<Object>& child : object->Children()) Visit(child, stage, corner, found);
}

}  // namespace

Box PhoneCorner() {
  const Ref<Object> screen = LoadSceneHidden(AssetPath(kGameScreen));
  const ScopeExit destroy([&] { DestroyNow(screen); });
  const Ref<Object> hint = screen->Find(kHintButton);
  if (!hint) throw ContentError(std::string(kGameScreen), 1, "there is no HintsButton");
  const Box button = ControlsButton::BoxAbove(Rect::Of(hint)->BoxIn(screen).Center());
  return Box{button.min / Screen::kUnitsPerWorldUnit, button.max / Screen::kUnitsPerWorldUnit}
      .Grown(kMargin);
}

std::vector<std::string> ThingsInCorner(const Ref<Object>& stage, const Box& corner) {
  std::vector<std::string> found;
  for (const Ref<Object>& child : stage->Children()) Visit(child, stage, corner, found);
  return found;
}

CornerList::CornerList(const std::vector<std::string>& stages) {
  for (const std::string& stage : stages) _stages.emplace(stage, false);
}

CornerList CornerList::Load() {
  if (!std::filesystem::exists(AssetPath(kListFile))) return CornerList();
  const DataNode root = LoadYaml(kListFile);
  root.AllowKeys({"stages"});
  std::vector<std::string> stages;
  for (const DataNode& stage : root["stages"].Items()) stages.push_back(stage.AsString());
  return CornerList(stages);
}

std::vector<std::string> CornerList::Judge(const std::string& stage,
                                           std::vector<std::string> found) {
  const auto listed = _stages.find(stage);
  if (listed == _stages.end()) return found;
  listed->second = true;
  if (!found.empty()) return {};
  return {fmt::format("nothing lies under the phone button now: take {} off {}", stage, kListFile)};
}

std::vector<std::string> CornerList::Unjudged(const std::vector<std::string>& levels) const {
  std::vector<std::string> faults;
  for (const auto& [stage, judged] : _stages) {
    const bool named = std::ranges::any_of(
        levels, [&](const std::string& level) { return stage.starts_with(level + "/"); });
    if (!judged && named)
      faults.push_back(fmt::format("levels/{}/scene.yaml has no {}, which {} lists",
                                   stage.substr(0, stage.find('/')),
                                   stage.substr(stage.find('/') + 1), kListFile));
  }
  return faults;
}

}  // namespace pondero::play

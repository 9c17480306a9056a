/*
 * Measures the marked words of a question and puts sprites and text copies over them. Initialize
 * walks the words in order, matches each to configs by a running index, has Place fit their
 * objects to it, then sets the question with the copied words made invisible and raises OnPlaced.
 * Hiding and restoring share a list of the objects that were showing.
 */
#include "game/level/tools/tricky_place_setter.h"

#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "engine/physics/colliders.h"
#include "engine/render/rounded_clip.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace pondero {
namespace {

using Config = TrickyPlaceSetter::TrickyConfigs;

// Just behind the question, where the word is.
void LayOver(Renderer& renderer, const Box& place, const Config& config, const Label& question) {
  const auto canvas = question.GetInParent<Canvas>();
  renderer.SetPosition(place.Center() + config.offset);
  renderer.sortingLayer = canvas->sortingLayer;
  renderer.order = canvas->order - 1;
  if (const auto box = renderer.Get<BoxCollider>()) box->SetSize(place.Size());
  // It lies over the question, above the stage's card, and is carried from there onto it.
  renderer.GetOrAdd<Unclipped>();
  if (config.activateAfterPlaced) renderer.Show();
}

void Place(const Config& config, const TextLayout::Span& word, Label& question) {
  const Box measured = question.LocalToWorld().Bounds(word.box);
  // Grows the box about its own centre: a word 2 wide and 1 high becomes 3 by 1.5 with the default
  // multiplier.
  const Box place = Box::Around(measured.Center(), measured.Size() * config.sizeMultiplier.XY());
  if (const auto& sprite = config.worldSprite) {
    sprite->mode = DrawMode::Sliced;
    sprite->SetSize(place.Size());
    LayOver(*sprite, place, config, question);
  }
  if (const auto& text = config.worldText) {
    // Its underline or weight may be what tells that the word can be taken.
    text->text = word.markup;
    text->size = place.Size();
    text->style = {.fontSize = question.FontSize() * question.WorldScale().x,
                   .font = question.font,
                   .wrap = false,
                   .rightToLeft = question.Laid().IsRightToLeft()};
    if (!config.manipulateTextColor) text->color = question.color;
    LayOver(*text, place, config, question);
  }
}

// The word keeps its room in the question but is not drawn, so that its copy can be carried off.
std::string Blanked(std::string question, int wordNo) {
  constexpr std::string_view kOpen = "<style=\"tricky\">";
  const std::string lower = ToLower(question);
  size_t word = 0;
  for (int i = 0; i <= wordNo; ++i) {
    word = lower.find(kOpen, word);
    if (word == std::string::npos) return question;
    word += kOpen.size();
  }
  const size_t end = std::min(lower.find("</style>", word), lower.size());
  // The closing colour tag goes in first, so that the offset of the word's start still holds. If
  // the question opens with the marked word "cat", the word spans 16 to 19: one tag goes in at 19,
  // then the other at 16.
  return question.insert(end, "</color>").insert(word, "<color=clear>");
}

}  // namespace

REGISTER_COMPONENT(TrickyPlaceSetter);

Ref<TrickyPlaceSetter> TrickyPlaceSetter::Current() { return Global<Ref<TrickyPlaceSetter>>(); }

void TrickyPlaceSetter::OnEnable() { Global<Ref<TrickyPlaceSetter>>() = this; }

void TrickyPlaceSetter::OnDisable() {
  // If another setter was enabled after this one, it is the current one and must stay so.
  if (Current() == this) Global<Ref<TrickyPlaceSetter>>() = {};
}

void TrickyPlaceSetter::Initialize(const Ref<Label>& question) {
  UpdateUi();
  std::string text = question->Text();
  // Configs count words over all calls, Blanked only within this question. After an earlier
  // question with two marked words, the first word here has index 2, but is number 0 to Blanked.
  const int firstWord = _wordCount;
  for (const TextLayout::Span& word : question->Laid().Spans("tricky")) {
    for (const Config& config : trickyConfigs) {
      if (config.index != _wordCount) continue;
      Place(config, word, *question);
      // Without a text copy shown at once, blanking the word would leave a gap in the question.
      if (config.worldText && config.activateAfterPlaced)
        text = Blanked(text, _wordCount - firstWord);
    }
    ++_wordCount;
  }
  question->SetText(text);
  OnPlaced();
}

void TrickyPlaceSetter::HideTrickyElements() {
  _hidden.clear();
  for (const Config& config : trickyConfigs) {
    for (const Ref<Object>& object :
         {Ref<Object>(config.worldSprite), Ref<Object>(config.worldText)}) {
      // What is hidden already is left off the list, so that restoring does not reveal it.
      if (!object || !object->IsActiveSelf()) continue;
      _hidden.push_back(object);
      object->Hide();
    }
  }
}

void TrickyPlaceSetter::RestoreTrickyElements() {
  for (const auto& object : List(_hidden))
    if (object) object->Show();
}

}  // namespace pondero

/*
 * Runs a paged card over the level, with at most one open at a time, kept in a global that the
 * static functions share. Open creates the component, and OnCreate holds the game, builds the card
 * and shows page 0. From then on Update fades the card in and plays the current page's film, while
 * the button steps through the pages. The last page's button and CloseByBack both end in Finish,
 * which reports to the opener; PutAway removes the card without a word.
 */
#include "game/desktop/help/pc_mouse_tutorial.h"

#include "engine/assets/picture.h"
#include "engine/audio/audio.h"
#include "engine/base/global.h"
#include "engine/ui/mirrored.h"
#include "game/core/pause/game_pause.h"
#include "game/desktop/easing.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;

constexpr Vec2 CardSize{920, 1240}, StageSize{760, 520};
constexpr float StageY = 150;
constexpr float Dim = 0.7f, AppearSeconds = 0.2f;
constexpr Color Faint = ui::Ink.WithAlpha(0.25f);
// It is drawn like the game's popups.
constexpr std::string_view Panel = "content/ui/frames#panel",
                           GreenButton = "content/ui/frames#button_green";

// `animate` names the film to play; Update calls it on _demo with the seconds since the page was
// shown.
struct Page {
  Phrase title, caption, button;
  void (MouseDemo::*animate)(float seconds);
};

// The number of dots and the end of the tutorial both follow from this table's length. The button
// text does not: each page brings its own, so the last one has to hold the closing word.
constexpr Page kPages[] = {
    {{"pc_tut_scale_title", "Bigger or smaller"},
     {"pc_tut_scale_text",
      "Press and hold. When the wheel opens, slide right to make it bigger and left to make it "
      "smaller."},
     {"pc_tut_next", "Next"},
     &MouseDemo::Bigger},
    {{"pc_tut_together_title", "Hold several things"},
     {"pc_tut_together_text",
      "Press and hold, then let go on the top button. Now every click holds one more thing. Click "
      "a mark to stop."},
     {"pc_tut_next", "Next"},
     &MouseDemo::Together},
    {{"pc_tip_phone", "Shake or turn the phone"},
     {"pc_tut_motions_text",
      "Click the phone button at the bottom left and pick one of these. Rest the pointer on a "
      "motion to see its name."},
     {"pc_tut_got_it", "Got it"},
     &MouseDemo::PhoneMotions},
};

// A type of its own, so that Global has a slot that nothing else uses.
struct OpenTutorial {
  Ref<PcMouseTutorial> tutorial;
};

Ref<PcMouseTutorial>& Current() { return Global<OpenTutorial>().tutorial; }

// `shrink` is a share of the label's own font size, not a size: 38 for a title of 62 gives about
// 0.61. The label must therefore have its size already.
Ref<Label> ShrinkToFit(const Ref<Label>& label, float smallestSize) {
  label->shrink = smallestSize / label->size;
  return label;
}

}  // namespace

bool PcMouseTutorial::IsOpen() { return static_cast<bool>(Current()); }

// If a card is already open, the new `closed` is dropped and will not be called.
Ref<PcMouseTutorial> PcMouseTutorial::Open(const Ref<Object>& levelScreen,
                                           std::function<void()> closed) {
  if (!IsOpen()) {
    Current() = ui::Stretch(ui::Rect("PcMouseTutorial", levelScreen))->Add<PcMouseTutorial>();
    Current()->_closed = std::move(closed);
  }
  return Current();
}

void PcMouseTutorial::CloseByBack() {
  if (IsOpen()) Current()->Finish();
}

// Empties the global as part of the call, so IsOpen is false from here on. _closed goes unused.
void PcMouseTutorial::PutAway() { Destroy(std::exchange(Current(), {})); }

void PcMouseTutorial::OnCreate() {
  _openedAt = easing::Now();
  GamePause::Hold(this);

  _dim = ui::Dim("Dim", this);
  _card = ui::Picture("Card", this, {}, {0, 20}, CardSize);
  _card->image = engine::Picture::Load(Panel);
  _title = ShrinkToFit(ui::Text("Title", _card, {0, 510}, {800, 130}, 62), 38);
  // Until this line _demo is default-built and holds no pictures, so it has to come before
  // ShowStep, which plays a frame at once.
  _demo = MouseDemo(Rect::Create("Stage", _card, StageSize, {0, StageY}));
  _caption = ShrinkToFit(ui::Text("Caption", _card, {0, -250}, {800, 250}, 42), 28);
  // The first page's dot comes first in reading order.
  const float onwards = ReadingDirection::IsRightToLeft() ? -44 : 44;
  // Centres the row: three pages put the dots at -44, 0 and 44, or at 44, 0 and -44 when reading
  // from right to left.
  const float first = -onwards * static_cast<float>(std::ssize(kPages) - 1) / 2;
  for (int page = 0; page < std::ssize(kPages); ++page) {
    const Vec2 at{first + onwards * static_cast<float>(page), -405};
    _dots.push_back(ui::Picture("Dot", _card, "pc_selected", at, {24, 23}));
  }

  const Ref<Image> button = ui::Picture("Button", _card, {}, {0, -505}, {460, 150});
  button->image = engine::Picture::Load(GreenButton);
  On(ui::MakeClickable(button)->onClick, [this] { Next(); });
  _buttonLabel = ShrinkToFit(ui::Text("Label", button, {0, 9}, {392, 112}, 64), 30);
  _buttonLabel->color = Color::White();
  _buttonLabel->outline = 5;
  ui::MakeBold(_title);
  ui::MakeBold(_buttonLabel);

  ShowStep(0);
}

void PcMouseTutorial::Update() {
  const float appeared = Clamp01(easing::Since(_openedAt) / AppearSeconds);
  _dim->SetAlpha(Dim * appeared);
  _card->SetScale(Lerp(0.88f, 1.f, easing::OutQuad(appeared)));
  (_demo.*kPages[_step].animate)(easing::Since(_stepSince));
}

void PcMouseTutorial::ShowStep(int step) {
  _step = step;
  _stepSince = easing::Now();
  ui::Say(_title, kPages[step].title);
  ui::Say(_caption, kPages[step].caption);
  ui::Say(_buttonLabel, kPages[step].button);
  for (int dot = 0; dot < _dots.Count(); ++dot) _dots[dot]->color = dot == step ? ui::Ink : Faint;
  // Poses the new page's film at once, so that its text never appears beside the last page's
  // picture. For page 0 it also sets the card's starting scale and dimness.
  Update();
}

void PcMouseTutorial::Next() {
  Audio::Play("gen-click");
  _step + 1 < std::ssize(kPages) ? ShowStep(_step + 1) : Finish();
}

void PcMouseTutorial::Finish() {
  // The callback is moved to a local first, because PutAway destroys this object; no member may be
  // used after it. By the time the callback runs, IsOpen is already false.
  const std::function<void()> closed = std::exchange(_closed, {});
  PutAway();
  if (closed) closed();
}

}  // namespace pondero

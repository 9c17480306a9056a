/*
 * Decides which help the player sees next to the controls: the mouse tutorial, a tip that guides
 * to a needed motion, or a tip on hover. Help makes that choice in this order, so at most one of
 * them is on offer, and Enliven then animates whatever the tooltip points at. What a stage needs
 * is read again when the stage number changes, and what the player has already learned is marked
 * through PcFirstUse.
 */
#include "game/desktop/help/controls_guidance.h"

#include <ranges>

#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/easing.h"
#include "game/desktop/help/pc_first_use.h"
#include "game/desktop/help/pc_mouse_tutorial.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;
using easing::Now;

// Soon enough that a pointer resting on a motion learns its name before it moves on.
constexpr float HoverSeconds = 0.5f, HoverMoved = 3;
constexpr float HelpAfterSeconds = 1, kHelpAfterTutorial = 0.3f, PointOutSeconds = 6;
constexpr float InfoRoundSeconds = 1.26f;
constexpr int OpeningRounds = 1;

constexpr Phrase kPhoneTip{"pc_tip_phone", "Shake or turn the phone"};
constexpr Phrase kUprightTip{"pc_tip_upright", "Put the phone upright again"};
constexpr Phrase kInfoTip{"pc_tip_info", "What the wheel and the motions do"};

// Starts and ends a round at 1 and peaks at 1 + depth halfway, so time 0 is the resting size.
float Swell(float depth, float phase) { return 1 + depth * (0.5f - 0.5f * std::cos(phase)); }
float InfoSwell(float seconds) { return Swell(0.28f, 2 * kPi * seconds / InfoRoundSeconds); }

int StageNoOf(const Ref<LevelController>& level) { return level ? level->CurrentStageNo() : 0; }

// Only the stage in play: a guide to shaking in a stage that has nothing to shake misleads.
Ref<Object> StageScope(const Ref<Object>& scene, const Ref<LevelController>& level) {
  // Stage numbers count from 1; without a level, or past its last stage, the whole scene is
  // searched.
  const int stageNo = StageNoOf(level);
  if (stageNo < 1 || stageNo > level->StageCount()) return scene;
  const Ref<LevelStageBase> stage = level->CurrentStage();
  return stage ? stage->GetObject() : scene;
}

}  // namespace

Ref<ControlsGuidance> ControlsGuidance::Create(const Ref<Object>& levelScreen,
                                               const Ref<Object>& button,
                                               const Ref<MotionFan>& fan) {
  const Ref<ControlsGuidance> guidance = levelScreen->Add<ControlsGuidance>();
  guidance->_button = button;
  guidance->_fan = fan;
  guidance->PrepareFirstUse();
  return guidance;
}

void ControlsGuidance::PrepareFirstUse() {
  using namespace PcFirstUse;
  _tooltip = PcTooltip::Create(this);
  On(_tooltip->Clicked, [this] { onTipClicked(_tooltip->Target()); });
  _level = Root()->GetInChildren<LevelController>(Inactive::Include);
  _levelNeed = PcLevelNeeds::Of(Root());
  // Must come before ReadNeed, which may turn this on but never off.
  _explainMouse = !Done(MouseIntro);
  ReadNeed();
}

void ControlsGuidance::ReadNeed() {
  using namespace PcFirstUse;
  _stageNo = StageNoOf(_level);
  _need = PcLevelNeeds::Of(StageScope(Root(), _level));
  _helpFrom = Now() + HelpAfterSeconds;
  _guideEntry.reset();
  _guideTipClosed = false;
  if (IsPhone(_need) && !Done(Phone)) _guideEntry = EntryFor(_need);
  if (IsMouse(_need) && !Done(MouseNeeded)) _explainMouse = true;
}

bool ControlsGuidance::PointsOutButton() const {
  return Now() >= _helpFrom && (_guideEntry || Now() < _pointOutUntil);
}

void ControlsGuidance::OnMenuOpened() {
  _guideTipClosed = false;
  _pointOutUntil = 0;
  HideTip();
}

void ControlsGuidance::UsedPhone(std::optional<int> entry) {
  // Without a guide nothing is marked, so playing with the phone early doesn't cost the player the
  // guide in a later stage that needs it.
  if (!_guideEntry) return;
  PcFirstUse::Mark(PcFirstUse::Phone);
  // Another motion counts as having used the phone, but the guide stays until its own entry is
  // used.
  if (entry == _guideEntry) _guideEntry.reset();
}

void ControlsGuidance::CloseGuideTip() {
  _guideTipClosed = true;
  HideTip();
}

void ControlsGuidance::OpenTutorial(bool byItself) {
  // Cleared first, or Help would open the tutorial again on its next call.
  _explainMouse = false;
  _tutorialByItself = byItself;
  PcMouseTutorial::Open(this, [this] { OnMouseRead(); });
}

void ControlsGuidance::OnMouseRead() {
  PcFirstUse::Mark(PcFirstUse::MouseIntro);
  // Reading the tutorial once also covers the level's own need, so ReadNeed won't ask for it
  // again.
  if (IsMouse(_levelNeed)) PcFirstUse::Mark(PcFirstUse::MouseNeeded);
  onTutorialRead();
  // A player who opened the tutorial by hand isn't pointed to the button afterwards.
  if (!_tutorialByItself) return;
  if (!_guideEntry) _pointOutUntil = Now() + PointOutSeconds;
  _helpFrom = Now() + kHelpAfterTutorial;
}

void ControlsGuidance::Help(Situation situation) {
  if (StageNoOf(_level) != _stageNo) {
    ReadNeed();
    HideTip();
  }
  if (situation.taken && PcMouseTutorial::IsOpen()) {
    PcMouseTutorial::PutAway();
    // A tutorial that opened by itself is owed again after the interruption; one opened by hand is
    // not.
    _explainMouse = _tutorialByItself;
  }
  const bool isBusy = situation.taken || situation.tilting;
  if (_explainMouse && Now() >= _helpFrom && !isBusy && !situation.moving && !_fan->IsShown())
    OpenTutorial(true);

  if (isBusy || _explainMouse || PcMouseTutorial::IsOpen()) {
    _fan->GuideHalo()->Hide();
    // Forgetting the control makes the hover delay start afresh once the hands are free.
    _hoverOn = {};
    HideTip();
  } else if (!Guide()) {
    Hover();
  }
}

// Whether a tip is on offer, which leaves no room for another.
bool ControlsGuidance::Guide() {
  const Ref<Object> halo = _fan->GuideHalo();
  halo->SetActive(_guideEntry && _fan->IsOpen());
  if (_guideEntry && halo->IsActiveSelf()) {
    const Ref<Object> entry = _fan->Controls()[*_guideEntry];
    halo->SetLocalPosition(entry->LocalPosition());
    halo->SetScale(entry->Scale() * easing::Pulse(0.05f));
    // Returning false lets Hover run, so after the guide's tip is closed the halo stays and other
    // tips still work.
    if (!_fan->SettledFor() || _guideTipClosed) return false;
    Offer(entry);
  } else {
    if (_fan->IsShown() || !PointsOutButton() || PcMotionSimulator::IsTurned()) return false;
    Offer(_button);
  }
  return true;
}

void ControlsGuidance::Offer(const Ref<Object>& control) {
  // Shown only when the target changes, since this is reached on every call while the tip is on
  // offer.
  if (_tooltip->Target() != control) ShowTipOf(control, true);
}

Ref<Object> ControlsGuidance::Hovered() {
  // A press pins the pointer's position, and nothing counts as hovered until it has moved more
  // than HoverMoved from there. So a click doesn't bring up a tip on the control just used.
  if (Input::IsPointerDown() || !Input::Touches().empty()) _hoverFrom = ui::Pointer();
  if (_hoverFrom && Distance(*_hoverFrom, ui::Pointer()) <= HoverMoved) return {};
  _hoverFrom.reset();
  if (!_fan->IsShown()) return ui::PointerIsOn(_button) ? _button : Ref<Object>();
  if (!_fan->SettledFor()) return {};
  // Goes backwards, so where two controls overlap the later one wins.
  for (const Ref<Object>& control : _fan->Controls() | std::views::reverse) {
    if (ui::PointerIsOn(control)) return control;
  }
  return {};
}

void ControlsGuidance::Hover() {
  const Ref<Object> control = Hovered();
  if (!control || control != _hoverOn) {
    _hoverOn = control;
    _hoverSince = Now();
    HideTip();
  } else if (!_tooltip->IsShown() && easing::Since(_hoverSince) >= HoverSeconds) {
    ShowTipOf(control, false);
  }
}

void ControlsGuidance::ShowTipOf(const Ref<Object>& control, bool clickable) {
  if (control == _button) {
    _tooltip->Show(control, PcMotionSimulator::IsTurned() ? kUprightTip : kPhoneTip, clickable);
    return;
  }
  const List<Ref<Object>>& controls = _fan->Controls();
  // Motions is indexed by position in Controls, so both must keep the same order.
  const Phrase tip = control == _fan->Info() ? kInfoTip : Motions[controls.IndexOf(control)].tip;
  _tooltip->Show(control, tip, clickable, controls);
}

void ControlsGuidance::Enliven() {
  // A new target restarts the clock, so its motion begins from rest.
  if (std::exchange(_lively, _tooltip->Target()) != _tooltip->Target()) _livelySince = Now();
  const float livelyFor = easing::Since(_livelySince);
  // Multiplies the present scale, so the scale has to be set anew before each call or the swelling
  // would pile up.
  if (_lively && _lively != _fan->Info())
    _lively->SetScale(_lively->Scale() * Swell(0.05f, 5 * livelyFor));
  _button->SetLocalAngle(_lively == _button ? 10 * std::sin(5 * livelyFor) : 0);
  if (!_fan->IsShown()) return;

  // A control acts for as long as a tip points at it, and for a round after the fan has opened.
  const auto timeOf = [&](const Ref<Object>& control, float roundSeconds) {
    const float settledFor = _fan->SettledFor().value_or(0);
    if (control == _lively) return livelyFor;
    // Time 0 is the pose at rest. For the info control, 0.63 seconds after settling is the peak of
    // its round, and from 1.26 on it stays still unless a tip points at it.
    return settledFor < OpeningRounds * roundSeconds ? settledFor : 0;
  };
  for (int index = 0; index < kMotionCount; ++index) {
    const Ref<Object> entry = _fan->Controls()[index];
    entry->SetLocalAngle(Motions[index].MotionAngle(timeOf(entry, Motions[index].roundSeconds)));
  }
  _fan->InfoGlyph()->SetScale(InfoSwell(timeOf(_fan->Info(), InfoRoundSeconds)));
}

}  // namespace pondero

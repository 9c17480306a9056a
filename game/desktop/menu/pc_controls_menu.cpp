/*
 * Ties the mouse controls of a level together: it turns clicks, holds and the back key into
 * motions of the simulated phone and into the feedback that shows them. Build creates the parts
 * and connects their events; after that Update drives them each frame and closes them whenever the
 * level is taken from the player. A turn or shake sets a waiting time, during which no other can
 * begin, while a tilt by hand lasts as long as the pointer is held down. The frame of the last
 * used click is kept, so that the radial menu can be told the pointer was on these controls.
 */
#include "game/desktop/menu/pc_controls_menu.h"

#include "engine/base/global.h"
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/core/ui/ui_manager.h"
#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/desktop/device/pc_platform.h"
#include "game/desktop/easing.h"
#include "game/desktop/help/pc_mouse_tutorial.h"
#include "game/level/gameplay_hud.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

namespace ui = PcControlsUi;
namespace phone = PcMotionSimulator;
using PcMouseInput::Mode;

constexpr int CanvasOrder = 20000;
constexpr float HubSize = 0.62f;  // of the button, while the fan is open

struct LevelListener : Owner {
  LevelListener() { On(LevelManager::OnLevelStarted, PcControlsMenu::AddToLevel); }
};

}  // namespace

void PcControlsMenu::Listen() { Global<LevelListener>(); }

void PcControlsMenu::AddToLevel() {
  if (!PcPlatform::IsPc() || !ui::Load()) return;
  const Ref<LevelController> level = FindComponent<LevelController>();
  const Ref<Component> gameScreen = FindComponent<IGameplayHud>().As<Component>();
  // The search for an existing menu keeps a level from getting two when this is called again.
  if (level && gameScreen && !level->Root()->GetInChildren<PcControlsMenu>())
    Create(level->Root(), gameScreen);
}

Ref<PcControlsMenu> PcControlsMenu::Create(const Ref<Object>& levelScene,
                                           const Ref<Object>& gameScreen) {
  const Ref<Canvas> canvas = Object::Create("PcControlsCanvas", levelScene)->Add<Canvas>();
  canvas->order = CanvasOrder;
  const Ref<PcControlsMenu> menu = canvas->Add<PcControlsMenu>();
  menu->Build(gameScreen);
  return menu;
}

bool PcControlsMenu::TakeBackKey() {
  const Ref<PcControlsMenu> menu = FindComponent<PcControlsMenu>();
  return menu && menu->Back();
}

void PcControlsMenu::Build(const Ref<Object>& gameScreen) {
  PcMouseInput::SetMode(Mode::None);
  _feedback = PcMotionFeedback::Create(this);
  _mouseMenu = PcRadialMenu::Create(
      this, [this] { return PointerOnMenu(); }, [this] { return LevelTaken(); });
  _button = ControlsButton::Create(this, gameScreen);
  _fan = MotionFan::Create(this);
  // A slider made by default has no object to ask, so this must come before the first Update,
  // which calls IsShown.
  _slider = TiltSlider(this);
  _guidance = ControlsGuidance::Create(this, _button, _fan);

  On(_button->onClick, [this] { Toggle(); });
  On(_fan->onPick, [this](int entry) { Pick(entry); });
  On(_fan->onHeld, [this] { StartTilting(); });
  On(_fan->onInfo, [this] { ExplainMouse(); });
  On(_fan->onOutside, [this] { Close(); });
  On(_guidance->onTipClicked, [this](const Ref<Object>& control) { OnTipClicked(control); });
  On(_guidance->onTutorialRead, [this] { UseClick(); });
  // During a tilt by hand the button is left alone; StopTilting brings it up to date afterwards.
  On(phone::Changed(), [this] {
    if (!_slider.IsShown()) _button->ShowHeldPosition();
  });
  On(_feedback->WinShown(), [this] { _ending = true; });
  On(LevelManager::OnLevelFinished, [this] { _ending = true; });
}

void PcControlsMenu::OnDestroy() {
  UIManager::UnblockBackButton(this);
  PcMouseInput::SetMode(Mode::None);
}

bool PcControlsMenu::LevelTaken() const {
  IControlsHost& host = Seam<IControlsHost>();
  return _feedback->HasEnded() || _button->IsHintCovered() || !host.IsLevelPlaying() ||
         host.IsTutorialRunning();
}

bool PcControlsMenu::IsReady() const {
  return easing::Now() >= _readyAt && !_feedback->IsPlaying();
}

void PcControlsMenu::Update() {
  _button->Place();
  // The mode is reset just once, on the frame in which the feedback first reports the end.
  if (_feedback->HasEnded() && !_stageEnded) PcMouseInput::SetMode(Mode::None);
  _stageEnded = _feedback->HasEnded();

  const bool taken = LevelTaken();
  // An active button means that the level was still free on the last frame. The test must
  // therefore come before SetActive below, and the closing runs once rather than on each taken
  // frame.
  if (taken && _button->IsActiveSelf()) {
    CloseAtOnce();
    StopTilting(true);
  }
  _button->SetActive(!taken);

  _slider.IsShown() ? WhileTilting() : _fan->WatchForHold(!_feedback->IsPlaying());
  const bool isAtRest = !_fan->IsShown() && !_slider.IsShown() && !PcMouseTutorial::IsOpen();
  _button->ShowHalo(!taken && isAtRest && (phone::IsTurned() || _guidance->PointsOutButton()));
  // The flag was set by an earlier LateUpdate, so Escape is handled here only while the game's own
  // back button is blocked.
  if (!taken && _takesBackKey && Input::KeyWentDown(Key::Escape)) Back();
  StraightenAtEnd();

  if (_fan->IsShown()) _fan->Draw(_button->LocalPosition());
  // Draw comes first because it may hide the fan, which makes the openness 0 and gives the button
  // its full size again.
  _button->SetScale(Lerp(1.f, HubSize, _fan->Openness()));
  ShowWait();
  _guidance->Help({.taken = taken, .tilting = _slider.IsShown(), .moving = _feedback->IsPlaying()});
  _guidance->Enliven();
}

// After every update, so that the key that closes the last thing reaches nobody else.
void PcControlsMenu::LateUpdate() {
  if (SomethingOpen() == _takesBackKey) return;
  _takesBackKey = !_takesBackKey;
  _takesBackKey ? UIManager::BlockBackButton(this) : UIManager::UnblockBackButton(this);
}

void PcControlsMenu::Toggle() {
  if (_fan->IsOpen()) return Close();
  // While the phone is turned, a click on the button straightens it instead of opening the fan.
  if (phone::IsTurned()) return Play(DeviceOrientation::Portrait);
  UseClick();
  _fan->Open();
  _guidance->OnMenuOpened();
}

void PcControlsMenu::Close() {
  if (!_fan->IsOpen()) return;
  UseClick();
  _fan->Close();
  _guidance->HideTip();
}

void PcControlsMenu::CloseAtOnce() {
  UseClick();
  _fan->CloseAtOnce();
  _guidance->HideTip();
}

void PcControlsMenu::ExplainMouse() {
  if (!_fan->IsOpen() || PcMouseTutorial::IsOpen()) return;
  CloseAtOnce();
  _guidance->ExplainMouse();
}

void PcControlsMenu::OnTipClicked(const Ref<Object>& control) {
  UseClick();
  if (control == _button->GetObject()) return Toggle();
  const int entry = _fan->Controls().IndexOf(control);
  // The information button has the index kMotionCount and an unknown control has -1; neither is a
  // motion to play.
  if (entry < 0 || entry >= kMotionCount) return;
  Motions[entry].IsByHand() ? _guidance->CloseGuideTip() : Pick(entry);
}

bool PcControlsMenu::Back() {
  // One call closes one thing, in this order, and the mouse mode is left only when nothing else
  // was open. False tells the caller that the key was not used.
  if (PcMouseTutorial::IsOpen()) {
    PcMouseTutorial::CloseByBack();
  } else if (_slider.IsShown()) {
    StopTilting(true);
  } else if (_fan->IsShown()) {
    CloseAtOnce();
  } else if (!_mouseMenu->CloseByBack()) {
    if (PcMouseInput::Current() == Mode::None) return false;
    PcMouseInput::SetMode(Mode::None);
  }
  return true;
}

bool PcControlsMenu::SomethingOpen() const {
  return !LevelTaken() && (PcMouseTutorial::IsOpen() || _slider.IsShown() || _fan->IsShown() ||
                           _mouseMenu->IsOpen() || PcMouseInput::Current() != Mode::None);
}

bool PcControlsMenu::PointerOnMenu() const {
  // A click that closes the fan at once leaves nothing shown, so the frame number still claims it
  // for the rest of that frame.
  return _fan->IsShown() || _slider.IsShown() || _usedFrame == Time::Frame() ||
         PcMouseTutorial::IsOpen() || _guidance->PointerOnTip() ||
         (_button->IsActiveSelf() && ui::PointerIsOn(_button));
}

void PcControlsMenu::Pick(int entry) {
  if (_fan->IsOpen()) Play(Motions[entry].turnsTo, entry);
}

void PcControlsMenu::Play(std::optional<DeviceOrientation> orientation, std::optional<int> entry) {
  if (!IsReady()) return;
  // The phone's tilt has the opposite sign to the picture's angle: LandscapeLeft has the angle 90
  // and so the tilt -90. Choosing the position that the phone is already in does nothing, and the
  // fan stays open.
  if (orientation && Approximately(DeltaAngle(phone::Tilt(), -ui::AngleOf(*orientation)), 0))
    return;
  CloseAtOnce();
  _guidance->UsedPhone(entry);
  // The phone itself is turned by the callback handed to the feedback. The returned length becomes
  // the wait before the next motion.
  WaitFor(orientation ? _feedback->PlayTurn(phone::Orientation(), *orientation,
                                            [to = *orientation] { phone::Turn(to); })
                      : _feedback->PlayShake(phone::Shake));
}

void PcControlsMenu::WaitFor(float seconds) {
  _waitLength = seconds;
  _readyAt = easing::Now() + seconds;
}

void PcControlsMenu::ShowWait() {
  // The fill is the share of the wait that is left: with 0.2 of 0.8 seconds to go it is 0.25.
  const float fill = InverseLerp(0, _waitLength, -easing::Since(_readyAt));
  _button->ShowWait(fill);
  _fan->ShowWait(fill);
}

void PcControlsMenu::StraightenAtEnd() {
  if (!_ending) return;
  StopTilting(false);
  if (_feedback->IsShownTurned()) {
    // The flag stays set while another motion plays, so this is tried again each frame until the
    // straightening can start.
    if (_feedback->IsPlaying()) return;
    CloseAtOnce();
    WaitFor(_feedback->PlayStraighten([] { phone::Turn(DeviceOrientation::Portrait); }));
  }
  _ending = false;
}

void PcControlsMenu::StartTilting() {
  CloseAtOnce();
  _guidance->UsedPhone(EntryFor(PcLevelNeeds::Need::ByHand));
  _slider.Show(phone::Tilt());
  // Following at once places the knob and the picture in the same frame in which the slider
  // appears.
  WhileTilting();
}

void PcControlsMenu::WhileTilting() {
  if (!Input::IsPointerDown()) return StopTilting(true);
  const float tilt = _slider.FollowPointer();
  phone::TiltTo(tilt);
  _feedback->ShowTilt(tilt);
}

void PcControlsMenu::StopTilting(bool settle) {
  // Callers need not know whether a tilt is going on; without one this neither uses the click nor
  // moves the phone.
  if (!_slider.IsShown()) return;
  UseClick();
  _slider.Hide();
  if (settle) {
    // The phone snaps first, and the feedback then settles to the tilt read back from it.
    phone::TiltTo(TiltSlider::Settled(phone::Tilt()));
    _feedback->SettleTilt(phone::Tilt());
  }
  _button->ShowHeldPosition();
}

}  // namespace pondero

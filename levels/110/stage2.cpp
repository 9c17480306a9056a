#include <cmath>
#include <numbers>
#include <optional>

#include "levels/110/squeak.h"

namespace pondero {

// Pippa's flute leads the mice: each note dragged onto a mouse takes it one step the way the flute
// points, and a tap on Pippa turns the flute, straight ahead, down or up. Every mouse must walk
// into a trap; one that walks off the shelves is gone, and that is the mistake.
class Level110Stage2 : public Stage {
 public:
  struct MouseInfo {
    Ref<pondero::TriggerEmitter> TriggerEmitter;
    Ref<Character> MouseAnimatorController;
    Tween MoveTween;
    bool IsMouseReachedToMouseTrap = false;
    RECORD_FIELDS(TriggerEmitter, MouseAnimatorController)
  };
  struct MouseTrapInfo {
    Ref<Object> MouseTrap, ArmedVisualState, TriggeredVisualState, MouseSnapPoint;
    RECORD_FIELDS(MouseTrap, ArmedVisualState, TriggeredVisualState, MouseSnapPoint)
  };
  enum class FlutePlayOrientation { Center = 0, Down = 1, Up = 2 };

 private:
  static constexpr float MOUSE_MOVE_AMOUNT = 1.5f;
  static constexpr auto PIPPA_PLAY_FLUTE_CENTER_ANIM_STATE = "PippaPlayFluteCenter";
  static constexpr auto PIPPA_PLAY_FLUTE_DOWN_ANIM_STATE = "PippaPlayFluteDown";
  static constexpr auto PIPPA_PLAY_FLUTE_UP_ANIM_STATE = "PippaPlayFluteUp";
  static constexpr auto MOUSE_IDLE_ANIM_STATE = "MouseIdle";
  static constexpr auto MOUSE_TRAP_ANIM_STATE = "MouseTrap";
  static constexpr auto PIPPA_HAPPY_ANIM_STATE = "PippaHappy";

  Sound mouseSqueakSFX, fluteShortSFX, mouseSnapTrapSFX, swishSFX;
  Ref<Character> _pippaAnimatorController;
  Ref<Toucher> _pippaToucher;
  Ref<Snapper> _musicalNoteSnapper;
  Ref<Object> _musicalNote;
  Ref<Object> _musicalNoteSpawnPointCenter, _musicalNoteSpawnPointDown, _musicalNoteSpawnPointUp;
  List<MouseInfo> _mouseInfos;
  List<MouseTrapInfo> _mouseTrapInfos;
  // Tapped, a mouse only squeaks.
  List<Ref<Toucher>> _miceTouchers;
  // The arrows round the flute's end, put away with the note once both mice are caught.
  Ref<Object> _fluteSwing;
  FIELDS(Stage, mouseSqueakSFX, fluteShortSFX, mouseSnapTrapSFX, swishSFX, _pippaAnimatorController,
         _pippaToucher, _musicalNoteSnapper, _musicalNote, _musicalNoteSpawnPointCenter,
         _musicalNoteSpawnPointDown, _musicalNoteSpawnPointUp, _mouseInfos, _mouseTrapInfos,
         _miceTouchers, _fluteSwing)

  FlutePlayOrientation _flutePlayOrientation = FlutePlayOrientation::Center;
  Vec3 _musicalNoteSpawnPosition, _mouseMoveDirection;

  // The step of a mouse: straight to -x, or that turned by `degrees` from +x.
  static Vec3 Step(float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    return Vec3{std::cos(radians), std::sin(radians), 0} * MOUSE_MOVE_AMOUNT;
  }

  void Prepare() override {
    for (const auto& trap : _mouseTrapInfos) {
      trap.ArmedVisualState->Show();
      trap.TriggeredVisualState->Hide();
    }
    _flutePlayOrientation = FlutePlayOrientation::Center;
    HandleFlutePlayOrientationChange();
    _pippaAnimatorController->PlayAnimation(PIPPA_PLAY_FLUTE_CENTER_ANIM_STATE);
    for (const auto& mouse : _mouseInfos)
      mouse.MouseAnimatorController->PlayAnimation(MOUSE_IDLE_ANIM_STATE);
  }

  void Setup() override {
    Play(mouseSqueakSFX);
    SqueakWhenPressed(*this, _miceTouchers, mouseSqueakSFX);
    On(_pippaToucher->onPress, [this] { OnPippaTouched(); });
    On(_musicalNoteSnapper->onSnapped,
       [this](Ref<TriggerEmitter> point) { OnMusicalNoteSnapped(point); });
    for (int i = 0; i < _mouseInfos.Count(); ++i)
      On(_mouseInfos[i].TriggerEmitter->onTriggerEnter2D,
         [this, i](Ref<Collider> other) { OnAnyMouseTriggerEntered2D(i, other); });
    // A note let go anywhere but on a mouse floats back to the flute.
    RefuseWhenDroppedInVain(*this, _musicalNoteSnapper->GetDragger());
  }

  void HandleFlutePlayOrientationChange() {
    Ref<Object> spawn;
    switch (_flutePlayOrientation) {
      case FlutePlayOrientation::Center:
        _pippaAnimatorController->PlayAnimation(PIPPA_PLAY_FLUTE_CENTER_ANIM_STATE);
        spawn = _musicalNoteSpawnPointCenter;
        _mouseMoveDirection = Vec3{-1, 0, 0} * MOUSE_MOVE_AMOUNT;
        break;
      case FlutePlayOrientation::Down:
        _pippaAnimatorController->PlayAnimation(PIPPA_PLAY_FLUTE_DOWN_ANIM_STATE);
        spawn = _musicalNoteSpawnPointDown;
        _mouseMoveDirection = Step(225);
        break;
      case FlutePlayOrientation::Up:
        _pippaAnimatorController->PlayAnimation(PIPPA_PLAY_FLUTE_UP_ANIM_STATE);
        spawn = _musicalNoteSpawnPointUp;
        _mouseMoveDirection = Step(135);
        break;
      default:
        return;
    }
    _musicalNote->Show();
    _musicalNote->SetPosition(spawn->Position());
    _musicalNoteSpawnPosition = spawn->Position();
    _musicalNoteSnapper->GetDragger()->UpdateAutoResetPosition();
  }

  void OnPippaTouched() {
    switch (_flutePlayOrientation) {
      case FlutePlayOrientation::Center:
        _flutePlayOrientation = FlutePlayOrientation::Down;
        break;
      case FlutePlayOrientation::Down:
        _flutePlayOrientation = FlutePlayOrientation::Up;
        break;
      case FlutePlayOrientation::Up:
        _flutePlayOrientation = FlutePlayOrientation::Center;
        break;
    }
    Play(swishSFX);
    HandleFlutePlayOrientationChange();
  }

  std::optional<int> MouseOf(const Ref<TriggerEmitter>& point) const {
    for (int i = 0; i < _mouseInfos.Count(); ++i) {
      if (_mouseInfos[i].TriggerEmitter == point) return i;
    }
    return std::nullopt;
  }

  // A mouse still on its way takes no note, and the note stays where it was dropped.
  void OnMusicalNoteSnapped(const Ref<TriggerEmitter>& point) {
    const auto index = MouseOf(point);
    if (!index || _mouseInfos[*index].MoveTween.IsActive()) return;
    StartRoutine(StepMouse(*index));
  }

  // The step is fixed as it starts: turning the flute meanwhile changes only later steps.
  Routine StepMouse(int index) {
    _musicalNote->SetPosition(_musicalNoteSpawnPosition);
    Play(fluteShortSFX);
    auto& mouse = _mouseInfos[index];
    mouse.MoveTween = LocalMoveBy(mouse.TriggerEmitter, _mouseMoveDirection, 1);
    co_await mouse.MoveTween;
    _mouseInfos[index].MoveTween = {};
  }

  void StopMouse(MouseInfo& mouse) {
    mouse.IsMouseReachedToMouseTrap = true;
    mouse.MoveTween.Kill();
    mouse.MoveTween = {};
    mouse.TriggerEmitter->Deactivate();
  }

  void OnAnyMouseTriggerEntered2D(int index, const Ref<Collider>& other) {
    auto& mouse = _mouseInfos[index];
    if (other->HasTag(Tags::CUSTOM_TAG_1)) {
      const auto trap = std::ranges::find_if(_mouseTrapInfos, [&](const MouseTrapInfo& each) {
        return each.MouseTrap == other->GetObject();
      });
      // Every trap the mice can reach is listed; anything else tagged so is let be.
      if (trap == _mouseTrapInfos.end()) return;
      trap->ArmedVisualState->Hide();
      trap->TriggeredVisualState->Show();
      Play(mouseSnapTrapSFX);
      StopMouse(mouse);
      mouse.TriggerEmitter->SetPosition(trap->MouseSnapPoint->Position());
      mouse.MouseAnimatorController->PlayAnimation(MOUSE_TRAP_ANIM_STATE);
      if (IsPlaying() && std::ranges::all_of(_mouseInfos, &MouseInfo::IsMouseReachedToMouseTrap)) {
        _musicalNote->Hide();
        _fluteSwing->Hide();
        _pippaAnimatorController->PlayAnimation(PIPPA_HAPPY_ANIM_STATE);
        Complete(1);
      }
    } else if (other->HasTag(Tags::CUSTOM_TAG_2)) {
      StopMouse(mouse);
      LocalMoveBy(mouse.TriggerEmitter, _mouseMoveDirection * 2.f, 2);
      Mistake(0, 1);
    }
  }
};

REGISTER_COMPONENT(Level110Stage2);

}  // namespace pondero

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The hill is too steep to climb. Stand the man on the mole's hole, poke the mole through the
// other hole with the shovel, and blow the launched man onto the top with the wind.
class Level69Stage2 : public Stage {
  static constexpr auto MAN_IDLE_ANIM_STATE = "ManIdle", MAN_JUMP_ANIM_STATE = "ManJump",
                        MAN_CLIMBINGFALLS_ANIM_STATE = "ManFalls 0",
                        MAN_FALL_ANIM_STATE = "ManFalls 1", MOLE_IDLE_ANIM_STATE = "MoleIdle",
                        MOLE_ANGRY_ANIM_STATE = "MoleAngry", MAN_HAPPY_ANIM_STATE = "ManHappy";

  static constexpr Vec3 kWindBesidePeak{0.3f, 1.6f, 0};

  Ref<Object> man, shovel, shovelInHill, mole, airDraft, thought;
  Ref<Character> manAnimatorController, moleAnimatorController;
  Ref<Dragger> manDragger, shovelDragger, windDragger;
  Ref<TriggerEmitter> hole1TriggerEmitter, hole2TriggerEmitter, hillBottomTriggerEmitter,
      hillTopTriggerEmitter, manInAirTriggerEmitter;
  Ref<Toucher> windToucher, moleToucher;
  Sound molePushSFX, manJumpSFX, manFallSFX, windGustSFX, windSleepsSFX;
  FIELDS(Stage, man, shovel, shovelInHill, mole, airDraft, thought, manAnimatorController,
         moleAnimatorController, manDragger, shovelDragger, windDragger, hole1TriggerEmitter,
         hole2TriggerEmitter, hillBottomTriggerEmitter, hillTopTriggerEmitter,
         manInAirTriggerEmitter, windToucher, moleToucher, molePushSFX, manJumpSFX, manFallSFX,
         windGustSFX, windSleepsSFX)

  bool _isManOnHole = false, _isManInAir = false, _isShovelUsed = false, _isWindUsed = false,
       _isManOverHole1 = false;
  RoutineHandle _fallTimer;
  Ref<Object> _shovelParent;

  void Prepare() override {
    manAnimatorController->PlayAnimation(MAN_IDLE_ANIM_STATE);
    moleAnimatorController->PlayAnimation(MOLE_IDLE_ANIM_STATE);
  }

  void Setup() override {
    _isManOnHole = _isManInAir = _isShovelUsed = _isWindUsed = _isManOverHole1 = false;
    _shovelParent = shovelDragger->Parent();
    windDragger->Deactivate();
    manInAirTriggerEmitter->Hide();
    On(hole1TriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) { OnHole1Enter(other); });
    On(hole1TriggerEmitter->onTriggerExit2D, [this](Ref<Collider> other) { OnHole1Exit(other); });
    On(manDragger->onDragEnded, [this] { OnManDragEnded(); });
    On(hole2TriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnShovelTriggered(other); });
    On(hillBottomTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHillBottomTriggered(other); });
    On(hillTopTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnHillTopTriggered(other); });
    On(manInAirTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnManInAirTriggered(other); });
    On(shovelDragger->onDragStarted, [this] { shovelDragger->SetParent(GetObject()); });
    On(shovelDragger->onDragEnded, [this] {
      if (_isShovelUsed) return;
      shovelDragger->SetParent(_shovelParent);
      shovelDragger->ResetPosition(true, true);
    });
    // A tap is not enough to wake the mole, and the shovel pokes at nothing but the slope's hole.
    On(moleToucher->onPress, [this] {
      if (!_isShovelUsed) Refuse(mole);
    });
    RefuseWhenDroppedInVain(*this, shovelDragger, [this] { return !_isShovelUsed; });
    // Until the man is in the air, the wind dozes: a puff and a wobble.
    StirWhenPressed(
        *this, windToucher, windSleepsSFX, [this] { return PunchScale(windToucher, 0.15f, 0.4f); },
        [this] { return !windDragger->IsActive(); });
  }

  // For the scene to bind, should it end the stage by a way of its own.
  void OnSuccess() { Complete(2.0f); }

  void OnHole1Enter(const Ref<Collider>& other) {
    if (IsCollider(other, manDragger)) _isManOverHole1 = true;
  }
  void OnHole1Exit(const Ref<Collider>& other) {
    if (IsCollider(other, manDragger)) _isManOverHole1 = false;
  }

  static bool IsCollider(const Ref<Collider>& other, const Ref<Dragger>& dragger) {
    return other == dragger->GetObject()->Get<Collider>();
  }
  bool IsManItself(const Ref<Collider>& other) const { return other == man->Get<Collider>(); }

  void OnManDragEnded() {
    if (_isManOnHole || !_isManOverHole1) return;
    _isManOnHole = true;
    // He stays on the hole: let go there, he does not walk back home first.
    manDragger->CancelResetPositionAnimation();
    manDragger->Deactivate();
    manDragger->GetObject()->Get<BoxCollider>()->SetEnabled(false);
    Move(man, Vec3{-0.26f, -1.12f, 0}, 0.2f);
  }

  void OnShovelTriggered(const Ref<Collider>& other) {
    if (_isShovelUsed || !IsCollider(other, shovelDragger)) return;
    if (!_isManOnHole) {
      StartRoutine(EmptyHoleMistake());
      return;
    }
    _isShovelUsed = true;
    StartRoutine(MoleLaunch());
  }

  // The shovel goes in and the mole flees down its tunnel to the other hole.
  Routine PushTheMole(float pause) {
    shovelDragger->Deactivate();
    shovel->Hide();
    shovelInHill->Show();
    // The hole is stopped: no more air on the mole's face.
    airDraft->Hide();
    co_await Delay(pause);
    Move(shovelInHill, Vec3{2.25f, 0, 0}, 0.5f);
    Move(mole, Vec3{1.0f, -1.9f, 0}, 0.5f);
    co_await Delay(0.6f);
  }

  Routine MoleLaunch() {
    // What he dreamt of is happening: the dream goes.
    thought->Hide();
    Play(molePushSFX);
    co_await PushTheMole(0.2f);
    mole->SetAngles({});
    mole->SetPosition({-0.27f, -2.2f, 0});
    moleAnimatorController->PlayAnimation(MOLE_ANGRY_ANIM_STATE);
    co_await Delay(0.2f);
    Move(mole, Vec3{-0.27f, -1.55f, 0}, 0.5f);
    _isManInAir = true;
    manDragger->Deactivate();
    manAnimatorController->PlayAnimation(MAN_JUMP_ANIM_STATE);
    manInAirTriggerEmitter->Show();
    Play(manJumpSFX);
    Jump(man, man->Position() + Vec3{0, 2, 0}, 1, 1, 0.8f);
    Rotate(man, Vec3{0, 180, -25}, 0.4f);
    co_await Delay(0.3f);
    windDragger->Activate();
    _fallTimer = StartRoutine(FallTimer());
  }

  Routine FallTimer() {
    co_await Delay(3);
    if (!_isWindUsed) StartRoutine(FallMistake());
  }

  void OnManInAirTriggered(const Ref<Collider>& other) {
    manDragger->GetObject()->Get<BoxCollider>()->SetEnabled(true);
    if (_isWindUsed || !_isManInAir || !IsCollider(other, windDragger)) return;
    _isWindUsed = true;
    _fallTimer.Stop();
    _fallTimer = {};
    StartRoutine(WindPush());
  }

  Routine WindPush() {
    Play(windGustSFX);
    windDragger->Deactivate();
    windDragger->ResetPosition(true, true);
    manInAirTriggerEmitter->Hide();
    Move(man, hillTopTriggerEmitter->Position(), 1.5f).SetEase(Ease::OutQuad);
    co_await Delay(1.5f);
  }

  void OnHillTopTriggered(const Ref<Collider>& other) {
    if (!_isManInAir || !_isWindUsed || !IsManItself(other)) return;
    // Set down on the peak, he stands up straight and cheers.
    Rotate(man, Vec3{0, 180, 0}, 0.2f);
    manAnimatorController->PlayAnimation(MAN_HAPPY_ANIM_STATE);
    // Back from its gust, the wind drifts over beside the peak, so that the end shows who carried
    // him up there.
    DelayedCall(0.8f, [this] { Move(windDragger->GetObject(), kWindBesidePeak, 0.6f); });
    Complete(2.0f);
  }

  void OnHillBottomTriggered(const Ref<Collider>& other) {
    if (IsManItself(other) && !_isManOnHole) StartRoutine(ClimbMistake());
  }

  Routine ClimbMistake() {
    DisableInputs();
    manDragger->Deactivate();
    hole2TriggerEmitter->Hide();
    co_await Delay(0.2f);
    Move(man, Vec3{1, -0.85f, 0}, 1).OnComplete([this] {
      Move(man, Vec3{1, -1.15f, 0}, 0.2f);
      manAnimatorController->PlayAnimation(MAN_CLIMBINGFALLS_ANIM_STATE);
    });
    Mistake(0, 1.5f);
  }

  Routine FallMistake() {
    DisableInputs();
    windDragger->Deactivate();
    manInAirTriggerEmitter->Hide();
    co_await Delay(0.3f);
    Rotate(man, Vec3{0, 180, 0}, 0.1f);
    co_await Delay(0.2f);
    MoveBy(man, Vec3{0, -2.5f, 0}, 0).OnComplete([this] {
      Play(manFallSFX);
      manAnimatorController->PlayAnimation(MAN_FALL_ANIM_STATE);
    });
    Mistake(0, 1.5f);
  }

  Routine EmptyHoleMistake() {
    DisableInputs();
    _isShovelUsed = true;
    co_await PushTheMole(0.1f);
    mole->SetAngles({});
    moleAnimatorController->PlayAnimation(MOLE_ANGRY_ANIM_STATE);
    mole->SetPosition({-0.27f, -2.2f, 0});
    co_await Delay(0.2f);
    Move(mole, Vec3{-0.27f, -1.55f, 0}, 0.5f);
    Mistake(0, 1.5f);
  }
};

REGISTER_COMPONENT(Level69Stage2);

}  // namespace pondero

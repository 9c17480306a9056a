#include "engine/physics/rigidbody.h"
#include "levels/kit/stage.h"

namespace pondero {

// The bully climbs the hill to the woman. Tapped, the barrel beside her rolls down the hill; she
// jumps over it as it passes, and it knocks him down. If it hits her, or he gets to her, she is
// lost.
class Level103Stage2 : public Stage {
  static constexpr auto MAN_CLIMBING_ANIM_STATE = "ManClimbing",
                        MAN_CLIMBING_IDLE_ANIM_STATE = "ManClimbingIdle",
                        MAN_FALL_ANIM_STATE = "ManFall", WOMAN_IDLE_2_ANIM_STATE = "WomanIdle2",
                        WOMAN_JUMP_ANIM_STATE = "WomanJump";
  static constexpr float kRadiansToDegrees = 57.29578f;
  // Far enough that she is wholly off the card, rather than a lock of her hair left at its edge.
  static constexpr Vec3 kKnockedOff{-4.6f, 1, 0};

  Sound spinWhooshSFX, bonkSFX, evilLaughSFX, boingSFX, manFallSFX;
  Ref<Character> _manAnimatorController, _womanAnimatorController;
  Ref<Toucher> _barrelToucher, _womanToucher;
  Ref<TriggerEmitter> _barrelTriggerEmitter;
  Ref<Rigidbody> _barrelRigidbody2D;
  Ref<Object> _manTransform, _manDestinationPoint, _barrelRestPoint;
  FIELDS(Stage, spinWhooshSFX, bonkSFX, evilLaughSFX, boingSFX, manFallSFX, _manAnimatorController,
         _womanAnimatorController, _barrelToucher, _womanToucher, _barrelTriggerEmitter,
         _barrelRigidbody2D, _manTransform, _manDestinationPoint, _barrelRestPoint)

  RoutineHandle _womanTouchedCoroutine;
  Tween _womanJumpTween, _manMoveTowardsWomanTween;
  Vec3 _manInitialLocalPosition;

  void Prepare() override {
    Physics::SetGravity({0, -9.81f});
    _manAnimatorController->PlayAnimation(MAN_CLIMBING_IDLE_ANIM_STATE);
    _womanAnimatorController->PlayAnimation(WOMAN_IDLE_2_ANIM_STATE);
  }

  void Setup() override {
    On(_barrelToucher->onClick, [this] { OnBarrelTouched(); });
    On(_womanToucher->onClick, [this] { OnWomanTouched(); });
    On(_barrelTriggerEmitter->onTriggerEnter2D,
       [this](Ref<Collider> other) { OnBarrelTriggerEnter2D(other); });
    _manInitialLocalPosition = _manTransform->LocalPosition();
    WaitAndDo(1, [this] { _manAnimatorController->PlayAnimation(MAN_CLIMBING_ANIM_STATE); });
    _manMoveTowardsWomanTween = LocalMove(_manTransform, _manDestinationPoint->LocalPosition(), 3)
                                    .SetDelay(1)
                                    .OnComplete([this] { OnManReachedToWoman(); });
  }

  void OnWomanTouched() { _womanTouchedCoroutine = StartRoutine(WomanTouchedCoroutine()); }

  void OnBarrelTouched() {
    _barrelToucher->Deactivate();
    _barrelRigidbody2D->type = BodyType::Dynamic;
    _barrelRigidbody2D->velocity = {-2, 0};
    // Turning as fast as it goes, it looks rolled, not slid.
    const float radius = _barrelRigidbody2D->Get<CircleCollider>()->Radius();
    _barrelRigidbody2D->angularVelocity = 2 / radius * kRadiansToDegrees;
    Play(spinWhooshSFX);
  }

  Routine WomanTouchedCoroutine() {
    _womanToucher->Deactivate();
    _womanAnimatorController->PlayAnimation(WOMAN_JUMP_ANIM_STATE);
    _womanJumpTween = LocalJump(_womanToucher, _womanToucher->LocalPosition(), 1.5f, 1, 1.2f);
    Play(boingSFX);
    co_await _womanJumpTween;
    _womanAnimatorController->PlayAnimation(WOMAN_IDLE_2_ANIM_STATE);
    _womanToucher->Activate();
  }

  void OnBarrelTriggerEnter2D(const Ref<Collider>& other) {
    if (!IsPlaying()) return;
    if (other->HasTag(Tags::CUSTOM_TAG_1)) {
      StartRoutine(WomanHitCoroutine());
    } else if (other->HasTag(Tags::CUSTOM_TAG_2)) {
      StartRoutine(ManHitCoroutine());
    }
  }

  Routine WomanHitCoroutine() {
    DisableInputs();
    _manMoveTowardsWomanTween.Kill();
    _manAnimatorController->PlayAnimation(MAN_CLIMBING_IDLE_ANIM_STATE);
    DisableManCollider();
    StopTheBarrel();
    Play(bonkSFX);
    _womanTouchedCoroutine.Stop();
    _womanJumpTween.Kill();
    // Knocked off the hill, she spins away to the left.
    const auto spin = LocalRotate(_womanAnimatorController, Vec3{0, 0, -360}, 0.5f, Turn::Beyond360)
                          .SetLoops(kForever);
    co_await LocalJump(_womanToucher, _womanToucher->LocalPosition() + kKnockedOff, 0.5f, 1, 1);
    spin.Kill();
    Mistake(0, 0);
  }

  Routine ManHitCoroutine() {
    _manAnimatorController->PlayAnimation(MAN_FALL_ANIM_STATE);
    _manMoveTowardsWomanTween.Kill();
    DisableManCollider();
    // The barrel rolls on, and can no longer reach her, nor she be tapped.
    _womanToucher->GetObject()->GetInChildren<Collider>()->SetEnabled(false);
    Play(manFallSFX);
    // The barrel bounces back off him and comes to rest against his feet, where it can be seen.
    StopTheBarrel();
    Jump(_barrelRigidbody2D->GetObject(), _barrelRestPoint->Position(), 0.4f, 1, 0.5f);
    // Knocked back down the slope, he sits dazed at its foot.
    co_await LocalJump(_manTransform, _manInitialLocalPosition + Vec3{0.3f, 0, 0}, 0.5f, 1, 1);
    Complete(_womanAnimatorController->PlayAnimationAndGetLength(WOMAN_JUMP_ANIM_STATE));
  }

  void OnManReachedToWoman() {
    _manAnimatorController->PlayAnimation(MAN_CLIMBING_IDLE_ANIM_STATE);
    StopTheBarrel();
    DisableManCollider();
    Play(evilLaughSFX);
    if (IsPlaying()) Mistake(0, 1);
  }

  void StopTheBarrel() {
    _barrelRigidbody2D->type = BodyType::Kinematic;
    _barrelRigidbody2D->velocity = {};
    _barrelRigidbody2D->angularVelocity = 0;
  }

  void DisableManCollider() { _manTransform->GetInChildren<Collider>()->SetEnabled(false); }
};

REGISTER_COMPONENT(Level103Stage2);

}  // namespace pondero

#include "game/level/tools/multi_touch.h"
#include "levels/kit/stage.h"

namespace pondero {

// The flying target ducks to the ground whenever Tessa shoots. Held down by one finger while
// another taps her, it stays where the arrow goes.
class Level112Stage1 : public Stage {
  static constexpr auto TESSA_SHOOTS_ANIM_STATE = "TessaShoots", TESSA_SAD_ANIM_STATE = "TessaSad";
  static constexpr float kDuckAfter = 0.3f, kLoosesAt = 0.58f, kFlightPerFall = 1.2f;

  Sound bowShootSFX, arrowHitSFX, cartoonSlideUpSFX;
  Ref<Character> tessaAnimator;
  Ref<Object> targetRef2, arrow, arrowTarget;
  Ref<ToucherMultiTouch> targetToucher, tessaToucher;
  Ref<TriggerEmitter> arrowTE;
  float fallDuration = 0.9f;
  FIELDS(Stage, bowShootSFX, arrowHitSFX, cartoonSlideUpSFX, tessaAnimator, targetRef2, arrow,
         arrowTarget, targetToucher, tessaToucher, arrowTE, fallDuration)

  float maxDistance = 0, distance = 0, newDuration = 0;
  // Tessa has one arrow: a second tap while she shoots is let be.
  bool targetHold = false, targetHit = false, arrowShot = false, shooting = false;

  void Prepare() override { maxDistance = targetToucher->Position().y - targetRef2->Position().y; }

  void Setup() override {
    On(tessaToucher->onPress, [this] { ShootArrow(); });
    On(targetToucher->onPress, [this] { HoldTheTarget(); });
    On(targetToucher->onRelease, [this] { ReleaseTheTarget(); });
    On(arrowTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_1)) return;
      targetHit = true;
      HoldTheTarget();
    });
  }

  void ShootArrow() {
    if (std::exchange(shooting, true)) return;
    StartRoutine(FirstFall());
    Sequence()
        .Call([this] { tessaAnimator->PlayAnimation(TESSA_SHOOTS_ANIM_STATE); })
        .Wait(kLoosesAt)
        .Call([this] {
          arrow->SetParent(arrowTarget);
          arrowShot = true;
          arrow->Get<BoxCollider>()->SetEnabled(true);
          Play(bowShootSFX);
        })
        .Append(LocalMove(arrow, Vec3{}, fallDuration * kFlightPerFall))
        .Call([this] { SuccesCheck(); });
  }

  Routine FirstFall() {
    co_await DelayRealtime(kDuckAfter);
    if (!targetHold) FreeFallForTarget();
  }

  // Whatever height it starts from, it falls at the speed of a whole fall.
  void FreeFallForTarget() {
    distance = targetToucher->Position().y - targetRef2->Position().y;
    newDuration = distance / maxDistance * fallDuration;
    Move(targetToucher, targetRef2, newDuration);
  }

  void HoldTheTarget() {
    if (targetHold) return;
    targetHold = true;
    KillTweens(targetToucher);
    Play(cartoonSlideUpSFX);
  }

  void ReleaseTheTarget() {
    if (targetHit) return;
    targetHold = false;
    if (arrowShot) FreeFallForTarget();
  }

  void SuccesCheck() {
    if (targetHit) {
      Play(arrowHitSFX);
      Complete(0.5f);
    } else {
      Mistake(0, 0.5f);
      tessaAnimator->PlayAnimation(TESSA_SAD_ANIM_STATE);
    }
  }
};

REGISTER_COMPONENT(Level112Stage1);

}  // namespace pondero

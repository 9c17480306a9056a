#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The target is behind a wall, so Tessa's arrow must glance off the shield on its post and then
// off two steel bowls, hung on the two empty hooks; where a hook has no bowl the arrow sticks.
class Level112Stage3 : public Stage {
  static constexpr auto TESSA_SHOOTS_ANIM_STATE = "TessaShoots", TESSA_SAD_ANIM_STATE = "TessaSad";
  static constexpr float kLoosesAt = 0.58f, kLeg = 0.25f, kTurn = 0.01f;

  Sound bowShootSFX, arrowHitSFX, popSFX, ricochetSFX, happyWomanSFX;
  Ref<TriggerEmitter> bowlRef1TE, bowlRef2TE;
  Ref<Object> failArrowRef1, failArrowRef2, failArrowRef3, arrowTarget, arrow;
  Ref<Object> bowl2;
  Ref<Toucher> tessaToucher;
  Ref<Character> tessaAnimator;
  float arrowFlyDuration = 2;
  List<Ref<Dragger>> bowls;
  FIELDS(Stage, bowShootSFX, arrowHitSFX, popSFX, ricochetSFX, happyWomanSFX, bowlRef1TE,
         bowlRef2TE, failArrowRef1, failArrowRef2, failArrowRef3, arrowTarget, arrow, bowl2,
         tessaToucher, tessaAnimator, arrowFlyDuration, bowls)

  // Tessa has one arrow: a second tap while it flies is let be.
  bool bowl1Placed = false, bowl2Placed = false, shooting = false;

  void Setup() override {
    On(bowlRef1TE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_3)) return;
      bowlRef1TE->Deactivate();
      const Ref<Object> bowl = other->GetObject()->Parent();
      bowl->Get<Dragger>()->Deactivate();
      BowlRef1Process(bowl);
    });
    On(bowlRef2TE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(Tags::CUSTOM_TAG_3)) return;
      bowlRef2TE->Deactivate();
      const Ref<Object> bowl = other->GetObject()->Parent();
      bowl->Get<Dragger>()->Deactivate();
      BowlRef2Process(bowl);
    });
    On(tessaToucher->onClick, [this] { ArrowPath1(); });
    for (const auto& bowl : bowls) RefuseWhenDroppedInVain(*this, bowl);
  }

  void BowlRef1Process(Ref<Object> bowl) {
    Move(bowl, bowlRef1TE, 0.2f);
    Rotate(bowl, bowlRef1TE, 0.2f).OnComplete([this] { Play(popSFX); });
    bowl1Placed = true;
  }

  // The second hook shows its bowl hung as it hangs there, once it has arrived.
  void BowlRef2Process(Ref<Object> bowl) {
    Move(bowl, bowlRef2TE, 0.2f).OnComplete([this, bowl] {
      bowl2->Show();
      bowl->Hide();
      bowl2Placed = true;
      Play(popSFX);
    });
  }

  void ArrowPath1() {
    if (std::exchange(shooting, true)) return;
    Sequence()
        .Call([this] { tessaAnimator->PlayAnimation(TESSA_SHOOTS_ANIM_STATE); })
        .Wait(kLoosesAt)
        .Call([this] {
          Play(bowShootSFX);
          arrow->SetParent(failArrowRef1);
        })
        .Append(LocalMove(arrow, Vec3{}, arrowFlyDuration * kLeg))
        .Join(LocalRotate(arrow, Vec3{}, arrowFlyDuration * kLeg))
        .Call([this] {
          Play(ricochetSFX);
          arrow->SetParent(failArrowRef2);
        })
        .Append(LocalMove(arrow, Vec3{}, arrowFlyDuration * kLeg))
        .Join(LocalRotate(arrow, Vec3{}, arrowFlyDuration * kLeg))
        .Call([this] { ArrowPath2(); });
  }

  void ArrowPath2() {
    if (!bowl1Placed) {
      Mistake(0, 0.5f);
      tessaAnimator->PlayAnimation(TESSA_SAD_ANIM_STATE);
      return;
    }
    FlyOn(failArrowRef3, [this] { ArrowPath3(); });
  }

  void ArrowPath3() {
    if (!bowl2Placed) {
      Mistake(0, 0.5f);
      return;
    }
    FlyOn(arrowTarget, [this] {
      Play(arrowHitSFX);
      Play(happyWomanSFX);
      Complete(0.5f);
    });
  }

  // Off a bowl: turned at once, on to the next point.
  void FlyOn(Ref<Object> point, std::function<void()> then) {
    Play(ricochetSFX);
    arrow->SetParent(point);
    Sequence()
        .Append(LocalMove(arrow, Vec3{}, arrowFlyDuration * kLeg))
        .Join(LocalRotate(arrow, Vec3{}, arrowFlyDuration * kTurn))
        .Join(ScaleTo(arrow, 1, arrowFlyDuration * kLeg))
        .Call(std::move(then));
  }
};

REGISTER_COMPONENT(Level112Stage3);

}  // namespace pondero

#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// Tessa's bowstring has snapped. The knife cuts a piece off the swing's rope, and that piece
// strings the bow again; only then does her arrow fly true. The knife is sharp for her too.
class Level112Stage2 : public Stage {
  static constexpr auto TESSA_SHOOTS_ANIM_STATE = "TessaShoots",
                        TESSA_SHOOTS2_ANIM_STATE = "TessaShoots2",
                        TESSA_IDLE_ANIM_STATE = "TessaIdle",
                        TESSA_IN_PAIN_ANIM_STATE = "TessaInPain",
                        TESSA_PAIN_IDLE_ANIM_STATE = "TessaPainIdle";
  static constexpr float kLoosesAt = 0.55f;
  // Where the grass meets the hills: the highest that a thing can lie.
  static constexpr float kGroundBack = -1.8f;

  Sound bowShootSFX, arrowHitSFX, bowTwangSFX, knifeCutSFX, popSFX;
  Ref<Character> tessaAnimator;
  Ref<Object> arrow, arrowTarget, knifeCutRef1, knifeCutRef2, ropePieceRef, failArrowRef1,
      ropePieceFixRef, failArrowRef2, knifeStartRef, tessaCutRef1, tessaCutRef2, bow, bowFallRef;
  Ref<Toucher> tessaToucher;
  Ref<Dragger> knifeDragger, ropePieceDragger;
  Ref<TriggerEmitter> ropeTE, bowTE, tessaTE;
  Ref<Object> bowBrokenRope, bowFixedRope, tessaBlood, bowFall;
  float arrowFlyDuration = 0.8f;
  // The end of the rope that the knife cuts off, hanging there until then.
  Ref<Object> ropeEnd;
  FIELDS(Stage, bowShootSFX, arrowHitSFX, bowTwangSFX, knifeCutSFX, popSFX, tessaAnimator, arrow,
         arrowTarget, knifeCutRef1, knifeCutRef2, ropePieceRef, failArrowRef1, ropePieceFixRef,
         failArrowRef2, knifeStartRef, tessaCutRef1, tessaCutRef2, bow, bowFallRef, tessaToucher,
         knifeDragger, ropePieceDragger, ropeTE, bowTE, tessaTE, bowBrokenRope, bowFixedRope,
         tessaBlood, bowFall, arrowFlyDuration, ropeEnd)

  bool arrowShot = false, ropeFixed = false;

  void Setup() override {
    On(tessaToucher->onClick, [this] { StartRoutine(ShootArrow()); });
    On(ropeTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_3)) CutTheRope();
    });
    On(bowTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_4)) FixTheRope();
    });
    On(tessaTE->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(Tags::CUSTOM_TAG_3)) CutTessa();
    });
    RefuseWhenDroppedInVain(*this, ropePieceDragger);
    // The knife stays where it is put down, on the grass.
    DropToGroundWhenLetGo(*this, knifeDragger, kGroundBack);
  }

  Routine ShootArrow() {
    DisableInputs();
    tessaAnimator->PlayAnimation(TESSA_SHOOTS_ANIM_STATE);
    co_await Delay(kLoosesAt);
    if (ropeFixed)
      SuccessShoot();
    else
      FailShoot();
  }

  void Loose() {
    arrowShot = true;
    arrow->Get<BoxCollider>()->SetEnabled(true);
    tessaAnimator->PlayAnimation(TESSA_SHOOTS2_ANIM_STATE);
  }

  void SuccessShoot() {
    arrow->SetParent(arrowTarget);
    Sequence()
        .Call([this] {
          Loose();
          Play(bowShootSFX);
        })
        .Append(LocalMove(arrow, Vec3{}, arrowFlyDuration))
        .Call([this] {
          Play(arrowHitSFX);
          Complete(0.5f);
        });
  }

  // Without its string the bow only flips the arrow off to the side.
  void FailShoot() {
    Sequence()
        .Call([this] {
          Loose();
          Play(bowTwangSFX);
        })
        .Append(FlyTo(failArrowRef1, arrowFlyDuration * 0.5f))
        .Append(FlyTo(failArrowRef2, arrowFlyDuration * 0.5f))
        .Call([this] { Mistake(0, 0.5f); });
  }

  // The arrow goes under the point and then to it, position and turn together.
  TweenSequence FlyTo(Ref<Object> point, float seconds) {
    return Sequence()
        .Call([this, point] { arrow->SetParent(point); })
        .Append(LocalMove(arrow, Vec3{}, seconds))
        .Join(LocalRotate(arrow, Vec3{}, seconds));
  }

  void CutTheRope() {
    Stroke(knifeCutRef1, knifeCutRef2, [this] {
      Play(knifeCutSFX);
      RevealTheRopePiece();
    });
  }

  void CutTessa() {
    DisableInputs();
    Stroke(tessaCutRef1, tessaCutRef2, [this] {
      tessaBlood->Show();
      tessaAnimator->PlayAnimation(TESSA_IN_PAIN_ANIM_STATE);
      DropTheBow();
    });
  }

  // One stroke of the knife, after which it lies where it started, for good.
  void Stroke(Ref<Object> from, Ref<Object> to, std::function<void()> cut) {
    knifeDragger->Deactivate();
    Sequence()
        .Append(Move(knifeDragger, from, 0.2f))
        .Join(Rotate(knifeDragger, from, 0.2f))
        .Wait(0.3f)
        .Append(Rotate(knifeDragger, to, 0.1f))
        .Call(std::move(cut))
        .Wait(0.3f)
        .Append(Rotate(knifeDragger, from, 0.2f))
        .Wait(0.2f)
        .Append(MoveAndRotate(knifeDragger, knifeStartRef, 0.3f));
  }

  void RevealTheRopePiece() {
    ropeEnd->Hide();
    ropePieceDragger->GetObject()->Show();
    Move(ropePieceDragger, ropePieceRef, 0.3f).OnComplete([this] {
      ropePieceDragger->UpdateAutoResetPosition();
    });
  }

  void FixTheRope() {
    ropePieceDragger->Deactivate();
    Move(ropePieceDragger, ropePieceFixRef, 0.2f).OnComplete([this] {
      ropePieceDragger->Get<BoxCollider>()->SetEnabled(false);
      ropePieceDragger->GetObject()->Hide();
      tessaAnimator->PlayAnimation(TESSA_IDLE_ANIM_STATE);
      bowTE->Get<BoxCollider>()->SetEnabled(false);
      ReplaceWith(bowBrokenRope, bowFixedRope);
      ropeFixed = true;
      Play(popSFX);
    });
  }

  void DropTheBow() {
    ReplaceWith(bow, bowFall);
    bowFall->SetParent(bowFallRef);
    LocalMove(bowFall, Vec3{}, 0.2f);
    LocalRotate(bowFall, Vec3{}, 0.2f).OnComplete([this] {
      tessaAnimator->PlayAnimation(TESSA_PAIN_IDLE_ANIM_STATE);
      Mistake(0, 0);
    });
  }
};

REGISTER_COMPONENT(Level112Stage2);

}  // namespace pondero

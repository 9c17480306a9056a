/*
 * Moves the bird home in three clicked hops, catching it in nests the player has hung on branches.
 * MakeHangable gives each nest a component that remembers its branch, and the bird's trigger lets
 * Land catch it only in a nest that is hung. A hop that meets no such nest runs on to an end
 * trigger and becomes a Fall. birdJumpCounter ties hops to landings, and the bird can be clicked
 * again only after Land.
 */
#include <algorithm>
#include <array>

#include "levels/kit/gags.h"

namespace pondero {

// Home is three hops up, and the first two need a nest to land in.
class Level35Stage3 : public Stage {
  static constexpr auto kBranch = "CustomTag1", kNestRim = "CustomTag2", kBird = "CustomTag4";

  Ref<Character> birdAnimator;
  Ref<Toucher> birdToucher;
  Ref<TriggerEmitter> nest2TE, nest3TE, birdTE, jumpLastPointTE1, jumpLastPointTE2;
  Ref<Object> birdStartRef, birdFirstJumpRef, birdSecondJumpRef, birdFallRef;
  Sound birdWingFlapFlutterFlySFX, fallCrashCartoonSFX, birdChirpSFX;
  FIELDS(Stage, birdAnimator, birdToucher, nest2TE, nest3TE, birdTE, jumpLastPointTE1,
         jumpLastPointTE2, birdStartRef, birdFirstJumpRef, birdSecondJumpRef, birdFallRef,
         birdWingFlapFlutterFlySFX, fallCrashCartoonSFX, birdChirpSFX)

  // Child 1 of a nest is the bird's seat, and child 1 of a branch is where a nest goes.
  struct Nest : Component {
    // While the nest is dragged this is the branch it is over, and after the drop the one it hangs
    // on. Empty means no branch, and the nest is not hung.
    Ref<Object> attachedBranch;
  };

  // Counts hops begun, not landings, so it is already 1 during the first flight.
  int birdJumpCounter = 0;

  void Prepare() override { birdAnimator->PlayAnimation("BirdIdle"); }

  void Setup() override {
    MakeHangable(nest2TE);
    MakeHangable(nest3TE);
    On(birdToucher->onClick, [this] { Hop(); });
    OnEnter(birdTE, kNestRim, [this](auto rim) {
      // The trigger meets the rim, a child of the nest, hence the step to the parent. The
      // parameter is auto, which makes the call dependent and the template keyword necessary.
      const Ref<Nest> nest = rim->Parent()->template Get<Nest>();
      if (nest && nest->attachedBranch && !IsDragged(nest)) Land(nest);
    });
    for (auto end : {jumpLastPointTE1, jumpLastPointTE2}) OnEnter(end, kBird, [this] { Fall(); });
  }

  void MakeHangable(const Ref<TriggerEmitter>& nestTE) {
    const auto nest = nestTE->Add<Nest>();
    const auto dragger = nestTE->Get<Dragger>();
    // Checked for as long as they overlap, not only on entry, so a branch can still be claimed
    // after the first contact. The first one claimed is kept until an exit.
    On(nestTE->onTriggerStay2D, [=, this](Ref<Collider> other) {
      if (other->HasTag(kBranch) && dragger->IsDragging() && !nest->attachedBranch &&
          !HoldsANest(other->Parent()))
        nest->attachedBranch = other->Parent();
    });
    On(nestTE->onTriggerExit2D, [=](Ref<Collider> other) {
      // Only an exit during a drag clears the branch, so sliding into place cannot unhook the
      // nest. Leaving one of two overlapped branches clears the claim too, and the next stay event
      // on the other sets it again.
      if (other->HasTag(kBranch) && dragger->IsDragging()) nest->attachedBranch = {};
    });
    RefuseWhenDroppedInVain(*this, dragger);
    On(dragger->onDragEnded, [=, this] {
      if (!nest->attachedBranch) return;
      dragger->Deactivate();
      dragger->CancelResetPositionAnimation();
      MoveAndRotate(nest, nest->attachedBranch->Child(1), 0.2f);
    });
  }

  // A fork that holds one nest has no room for another, which goes home.
  bool HoldsANest(const Ref<Object>& branch) const {
    return std::ranges::any_of(
        std::array{nest2TE, nest3TE}, [&](const Ref<TriggerEmitter>& nestTE) {
          const Ref<Nest> nest = nestTE->Get<Nest>();
          // A nest in the hand holds nothing yet, so the one being dragged never blocks itself.
          return nest && nest->attachedBranch == branch && !nestTE->Get<Dragger>()->IsDragging();
        });
  }

  void Hop() {
    Play(birdWingFlapFlutterFlySFX);
    birdToucher->Deactivate();
    birdAnimator->PlayAnimation("BirdFlies");
    // The old value picks the target: 0 and 1 lead to the nests, 2 leads home and completes the
    // stage. The bird turns round on hops 1 and 2.
    const int hop = birdJumpCounter++;
    if (hop > 0) ScaleX(birdAnimator, -birdAnimator->Scale().x, 0.01f);
    if (hop < 2) {
      Move(birdAnimator, hop == 0 ? birdFirstJumpRef : birdSecondJumpRef, 0.6f);
      return;
    }
    Move(birdAnimator, birdStartRef, 0.6f).OnComplete([this] {
      Play(birdChirpSFX);
      birdAnimator->PlayAnimation("BirdIdle");
      Complete(1.5f);
    });
  }

  void Land(const Ref<Nest>& nest) {
    // After a caught hop its end trigger is no longer needed, and must not make the seated or
    // departing bird fall.
    if (birdJumpCounter == 1) jumpLastPointTE1->Deactivate();
    if (birdJumpCounter == 2) jumpLastPointTE2->Deactivate();
    // Otherwise the unfinished hop would go on pulling the bird past its seat.
    KillTweens(birdAnimator);
    nest->Get<BoxCollider>()->SetEnabled(false);
    nest->Child(0)->Hide();  // the rim, which must not catch the bird again as it leaves
    Move(birdAnimator, nest->Child(1), 0.2f).OnComplete([this] {
      birdAnimator->PlayAnimation("BirdIdle");
      birdToucher->Activate();
    });
  }

  void Fall() {
    Play(fallCrashCartoonSFX);
    Mistake(0, 0.8f);
    KillTweens(birdAnimator);
    MoveY(birdAnimator, birdFallRef->Position().y, 0.3f).OnComplete([this] {
      birdAnimator->PlayAnimation("BirdFalls");
    });
  }
};

REGISTER_COMPONENT(Level35Stage3);

}  // namespace pondero

/*
 * Lets the player carry a spring, a trampoline or a leaf to the chick, with only the leaf leading
 * to the nest. The two bouncers each run a routine that reports a mistake, throws the chick
 * through one or more arcs and drops it. The leaf works in two steps joined by leafCarriesTheBird:
 * BoardLeaf makes the chick a child of the leaf and sets the flag, and only then does reaching the
 * nest start HopIntoNest.
 */
#include "levels/kit/gags.h"

namespace pondero {

// The chick cannot fly yet: pressed, it only flaps. Bouncing only hurts; a leaf makes a gentle
// lift.
class Level35Stage1 : public Stage {
  static constexpr auto kTrampoline = "CustomTag1", kSpring = "CustomTag2", kLeaf = "CustomTag3";

  Ref<Character> birdAnimator;
  Ref<Dragger> leafDragger, trambolineDragger, springDragger;
  Ref<Toucher> birdBodyToucher;
  Ref<TriggerEmitter> birdTE, trambolineTargetTE, nestTE;
  Ref<Object> birdJumpRef1, birdJumpRef2, birdJumpRef3, birdJumpRef4;
  Ref<Object> birdNestJumpRef1, birdNestJumpRef2, springRef1, springRef2, leafBirdRef, leafNestRef;
  Sound boingLongSFX, fallCrashCartoonSFX, leavesRustleCrunchSFX, birdChirpSFX,
      birdWingFlapFlutterFlySFX;
  FIELDS(Stage, birdAnimator, leafDragger, trambolineDragger, springDragger, birdBodyToucher,
         birdTE, trambolineTargetTE, nestTE, birdJumpRef1, birdJumpRef2, birdJumpRef3, birdJumpRef4,
         birdNestJumpRef1, birdNestJumpRef2, springRef1, springRef2, leafBirdRef, leafNestRef,
         boingLongSFX, fallCrashCartoonSFX, leavesRustleCrunchSFX, birdChirpSFX,
         birdWingFlapFlutterFlySFX)

  bool leafCarriesTheBird = false;

  void Prepare() override { birdAnimator->PlayAnimation("BirdIdle"); }

  void Setup() override {
    OnDraggedInto(birdTE, kSpring, [this] { StartRoutine(UseSpring()); });
    OnDraggedInto(trambolineTargetTE, kTrampoline, [this] { StartRoutine(UseTrampoline()); });
    OnDraggedInto(birdTE, kLeaf, [this] {
      // The loaded leaf can still be dragged and may meet this trigger again; the flag keeps the
      // chick from boarding twice.
      if (!leafCarriesTheBird) StartRoutine(BoardLeaf());
    });
    // An empty leaf at the nest only wags: the chick is still down there.
    OnDraggedInto(nestTE, kLeaf, [this] {
      // The cast throws away what Refuse returns, so that both ways out of the lambda return void.
      if (!leafCarriesTheBird) return void(Refuse(leafDragger));
      StartRoutine(HopIntoNest());
    });
    On(birdBodyToucher->onPress, [this] { StartRoutine(Flap()); });
    for (auto bouncer : {springDragger, trambolineDragger}) RefuseWhenDroppedInVain(*this, bouncer);
  }

  Routine Flap() {
    Play(birdWingFlapFlutterFlySFX);
    co_await Delay(birdAnimator->PlayAnimationAndGetLength("BirdFlaps"));
    // The clip may have been replaced during the wait, for example by Hop with BirdJumps, and a
    // later animation must not be reset to idle.
    if (birdAnimator->state == "BirdFlaps") birdAnimator->PlayAnimation("BirdIdle");
  }

  Routine UseSpring() {
    Mistake(0, 2);
    springDragger->Deactivate();
    // Not awaited, so the spring changes size while it moves and turns.
    ScaleTo(springDragger, springRef1, 0.2f);
    co_await MoveAndRotate(springDragger, springRef1, 0.2f);
    co_await Delay(0.15f);
    ScaleTo(springDragger, springRef2, 0.1f);
    co_await Move(springDragger, springRef2, 0.2f);
    Hop();
    co_await Arc(birdJumpRef1, birdJumpRef2);
    Fall();
  }

  Routine UseTrampoline() {
    trambolineDragger->Deactivate();
    Mistake(0, 2);
    co_await Move(trambolineDragger, trambolineTargetTE, 0.2f);
    co_await Delay(0.2f);
    Hop();
    // One arc from the spring, two from the trampoline: each takes 0.6 seconds, and the second
    // starts where the first landed.
    co_await Arc(birdJumpRef1, birdJumpRef2);
    co_await Arc(birdJumpRef3, birdJumpRef4);
    Fall();
  }

  Routine BoardLeaf() {
    Play(leavesRustleCrunchSFX);
    // The leaf is out of the player's hand while it slides under the chick, and is handed back
    // once it is there.
    leafDragger->Deactivate();
    co_await Move(leafDragger, leafBirdRef, 0.2f);
    leafDragger->Activate();
    // This has to follow the move, since it is the place beside the chick, not the leaf's first
    // one, that should count as home from now on.
    leafDragger->UpdateAutoResetPosition();
    birdAnimator->SetParent(leafDragger);
    birdBodyToucher->Hide();  // a press on the chick now takes the leaf
    // Set last, so the nest treats the leaf as empty until the chick is really aboard.
    leafCarriesTheBird = true;
  }

  Routine HopIntoNest() {
    Complete(1.2f);
    leafDragger->Deactivate();
    co_await Move(leafDragger, leafNestRef, 0.2f);
    Hop();
    co_await Arc(birdNestJumpRef1, birdNestJumpRef2);
    Play(birdChirpSFX);
    birdAnimator->PlayAnimation("BirdIdle");
  }

  // Builds one throw, slowing towards the top and speeding up on the way down, and returns it so
  // that a routine can await the landing before going on.
  Tween Arc(const Ref<Object>& top, const Ref<Object>& landing) {
    return Sequence()
        .Append(Move(birdAnimator, top, 0.3f).SetEase(Ease::OutCirc))
        .Append(Move(birdAnimator, landing, 0.3f).SetEase(Ease::InCirc));
  }

  void Hop() {
    Play(boingLongSFX);
    birdAnimator->PlayAnimation("BirdJumps");
  }

  void Fall() {
    Play(fallCrashCartoonSFX);
    birdAnimator->PlayAnimation("BirdFalls");
  }
};

REGISTER_COMPONENT(Level35Stage1);

}  // namespace pondero

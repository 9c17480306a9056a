/*
 * Stages a race between a cat climbing to the bird and a player bringing a snail to the trunk.
 * Climb starts one timed sequence that ends at the bird, where a trigger reports the mistake.
 * OilTree sets treeOiled and switches on the oil trigger; when the cat enters that, Slip kills the
 * sequence and plays the winning fall. The sequence itself closes the snail's chance when the cat
 * starts up the trunk.
 */
#include "levels/kit/gags.h"

namespace pondero {

// The dog is no help. A snail's trail makes the trunk too slippery for the cat.
class Level35Stage4 : public Stage {
  static constexpr auto kSnail = "CustomTag1", kCat = "CustomTag2";

  Ref<Character> catAnimator, birdAnimator;
  Ref<Dragger> snailDragger;
  Ref<Toucher> dogToucher, catToucher;
  Ref<TriggerEmitter> treeTE, oilTE, birdTE;
  Ref<Sprite> catleg1, catLeg2;
  Ref<Object> oil, catClimbRef1, catClimbRef2, catCatchRef, catStruggleRef1, catStruggleRef2;
  Ref<Object> catFallRef, snailClimbRef1, snailClimbRef2, snailStartRef;
  Sound levelStartSFX, angryCatSFX, bonksSeriesConsecutiveSFX, smearStickySFX;
  Sound slideDownCartoonFallSFX, fallCrashCartoonSFX, dogWhimperCrySFX;
  FIELDS(Stage, catAnimator, birdAnimator, snailDragger, dogToucher, catToucher, treeTE, oilTE,
         birdTE, catleg1, catLeg2, oil, catClimbRef1, catClimbRef2, catCatchRef, catStruggleRef1,
         catStruggleRef2, catFallRef, snailClimbRef1, snailClimbRef2, snailStartRef, levelStartSFX,
         angryCatSFX, bonksSeriesConsecutiveSFX, smearStickySFX, slideDownCartoonFallSFX,
         fallCrashCartoonSFX, dogWhimperCrySFX)

  bool treeOiled = false;
  // Kept so that Slip and OnDeactivate can stop a climb already under way.
  Tween _catMovementSequence;

  void Prepare() override {
    catAnimator->PlayAnimation("CatWalk");
    birdAnimator->PlayAnimation("BirdIdle");
  }

  void Setup() override {
    Play(levelStartSFX);
    On(dogToucher->onClick, [this] { StartRoutine(Whimper()); });
    OnDraggedInto(treeTE, kSnail, [this] { StartRoutine(OilTree()); });
    RefuseWhenDroppedInVain(*this, snailDragger);
    OnEnter(oilTE, kCat, [this] {
      if (treeOiled) StartRoutine(Slip());
    });
    OnEnter(birdTE, kCat, [this] { Mistake(0, 1); });
    // Shooed, the cat only hisses back and keeps after the bird.
    StirWhenPressed(
        *this, catToucher, angryCatSFX, [this] { return PunchScale(catAnimator, 0.08f, 0.35f, 4); },
        [this] { return IsPlaying(); });
    Climb();
  }

  // Without this the sequence could go on calling back into a stage that has been switched off.
  void OnDeactivate() override { _catMovementSequence.Kill(); }

  void Climb() {
    // The walk takes 6 seconds and the turn 0.11, so the snail's time runs out at about 6.11. The
    // climb lasts 3 more, the attack begins at 9.11 and the cat is at the bird at 9.31.
    _catMovementSequence = Sequence()
                               .Append(Move(catAnimator, catClimbRef1, 6))
                               .Append(ScaleX(catAnimator, -catAnimator->Scale().x, 0.01f))
                               .Append(Rotate(catAnimator, catClimbRef1, 0.1f))
                               .Call([this] {
                                 // The last moment for the snail: if the trunk is still dry, it is
                                 // taken out of the player's hand and sent back to its start.
                                 if (!treeOiled) {
                                   snailDragger->Deactivate();
                                   Move(snailDragger, snailStartRef, 0.2f);
                                 }
                                 catleg1->order = catLeg2->order = -1;  // dug into the bark
                               })
                               .Append(Move(catAnimator, catClimbRef2, 3))
                               .Call([this, order1 = catleg1->order, order2 = catLeg2->order] {
                                 Play(angryCatSFX);
                                 Play(bonksSeriesConsecutiveSFX);
                                 // The captured orders were read while the sequence was being
                                 // built, before the earlier callback set both to -1, so they are
                                 // the legs' original ones.
                                 catleg1->order = order1;
                                 catLeg2->order = order2;
                                 catAnimator->PlayAnimation("CatAttack");
                                 birdAnimator->PlayAnimation("BirdScared");
                               })
                               .Append(Move(catAnimator, catCatchRef, 0.2f));
  }

  Routine OilTree() {
    // At once: a snail that reaches the trunk as the cat digs in is in time, not sent home.
    treeOiled = true;
    Play(smearStickySFX);
    snailDragger->Deactivate();
    co_await MoveAndRotate(snailDragger, snailClimbRef1, 0.2f);
    // Switched on only when the snail is on the trunk, together with the oil itself.
    oilTE->Activate();
    oil->Show();
    // The crawl and the growth of the oil both last 3 seconds and neither is awaited, so the trail
    // lengthens as the snail climbs.
    Move(snailDragger, snailClimbRef2, 3);
    ScaleTo(oil, 1, 3);
  }

  Routine Slip() {
    oilTE->Deactivate();  // the struggle takes the cat in and out of it
    Play(slideDownCartoonFallSFX);
    Complete(2);
    // The climb has to end before the slip moves the cat, or both would pull at it and the attack
    // would still play.
    _catMovementSequence.Kill();
    catAnimator->PlayAnimation("CatSlips");
    co_await Move(catAnimator, catStruggleRef1, 0.3f);
    co_await Rotate(catAnimator, catStruggleRef1, 0.3f);
    for (int slide = 0; slide < 3; ++slide) {
      // The first pass skips the way up, as the cat is already there. Three slides and two climbs
      // take 3 * 0.15 + 2 * 0.3 = 1.05 seconds.
      if (slide > 0) co_await Move(catAnimator, catStruggleRef1, 0.3f);
      co_await Move(catAnimator, catStruggleRef2, 0.15f);
    }
    Play(fallCrashCartoonSFX);
    catAnimator->PlayAnimation("CatFall");
    MoveAndRotate(catAnimator, catFallRef, 0.3f);
  }

  Routine Whimper() {
    Play(dogWhimperCrySFX);
    // Nothing here switches the toucher on again, so the dog whimpers for one click only.
    dogToucher->Deactivate();
    ReplaceWith(dogToucher->Child(0), dogToucher->Child(1));
    co_await Delay(1.5f);
    ReplaceWith(dogToucher->Child(1), dogToucher->Child(0));
  }
};

REGISTER_COMPONENT(Level35Stage4);

}  // namespace pondero

/*
 * Runs a chain of tool steps guarded by three flags: the branch given to the dog sets floorIsFree,
 * the last hammer blow sets floorIsHammered, and the last dig sets floorShoveled. A tool dropped
 * on the floor too early ends in one of the Fail methods, which report a mistake. The tool motions
 * are tween sequences put together in one go: small helpers append poses and hand the sequence
 * back, and the callbacks between them change flags and scenery only when playback gets there.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// A stick gets the dog off the spot, the hammer cracks the ground, and only then can it be dug.
class Level7Stage1 : public Stage {
  static constexpr auto kBranch = "CustomTag1", kHammer = "CustomTag2", kShovel = "CustomTag3",
                        kSpray = "CustomTag4";
  static constexpr int kStrokes = 3;

  Ref<TriggerEmitter> dogTE, floorTE;
  Ref<Dragger> branchDragger, hammerDragger, shovelDragger, sprayDragger;
  Ref<Character> dogCharacter;
  Ref<Toucher> oldTreeToucher, dogToucher;
  Ref<Object> branch, brokenShovel, cracks, soils, pit, hole, pitStateRef2, pitStateRef3;
  Ref<Object> hammerHitPosRef, hammerHitRotRef1, hammerHitRotRef2, hammerStartRef;
  Ref<Object> shovelDigRef1, shovelDigRef2, shovelStartRef, sprayRef1, sprayStartRef;
  Sound sprayBottleSFX, dogWhimperCrySFX, dogPuppyBarkSFX, hammerHitSFX, shovelDigHitSFX;
  Sound shovelToolBreakHitSFX, leavesRustleCrunchSFX;
  FIELDS(Stage, dogTE, floorTE, branchDragger, hammerDragger, shovelDragger, sprayDragger,
         dogCharacter, oldTreeToucher, dogToucher, branch, brokenShovel, cracks, soils, pit, hole,
         pitStateRef2, pitStateRef3, hammerHitPosRef, hammerHitRotRef1, hammerHitRotRef2,
         hammerStartRef, shovelDigRef1, shovelDigRef2, shovelStartRef, sprayRef1, sprayStartRef,
         sprayBottleSFX, dogWhimperCrySFX, dogPuppyBarkSFX, hammerHitSFX, shovelDigHitSFX,
         shovelToolBreakHitSFX, leavesRustleCrunchSFX)

  bool floorIsFree = false, floorIsHammered = false, floorShoveled = false;
  // Another tap while the crown sways would sway it about where it leant.
  Tween _rustle, _grumble;

  void Prepare() override { dogCharacter->PlayAnimation("DogIdle"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {branchDragger, hammerDragger, shovelDragger, sprayDragger})
      RefuseWhenDroppedInVain(*this, thing);
    // The crown rustles, and the branch that is only leaning on it swings loose.
    On(oldTreeToucher->onClick, [this] {
      if (_rustle.IsActive()) return;
      Play(leavesRustleCrunchSFX);
      _rustle = ShakeRotation(oldTreeToucher, 0.5f, 2);
      if (branchDragger->IsActive() && !branchDragger->IsDragging())
        ShakeRotation(branchDragger, 0.6f, 12);
    });
    // Poked, the dog only grumbles and stays where he lies: he gets up for nothing but a stick.
    On(dogToucher->onPress, [this] {
      if (_grumble.IsActive()) return;
      Play(dogPuppyBarkSFX);
      _grumble = Shake(dogCharacter, 0.35f, {0.05f, 0});
    });
    OnDraggedInto(dogTE, kBranch, [this] { DogEatsTheBranch(); });
    OnDraggedInto(dogTE, kSpray, [this] { StartRoutine(SprayOnDog()); });
    OnDraggedInto(floorTE, kHammer, [this] {
      // A hammer dropped on ground that is already cracked matches neither case and does nothing.
      if (!floorIsFree) return HammerFail();
      if (!floorIsHammered) HammerWork();
    });
    OnDraggedInto(floorTE, kShovel, [this] {
      // The checks follow the order of the chain, so the first step still missing picks the
      // failure: with the dog in place it is ShovelFailOnDog, even though the floor is not cracked
      // either.
      if (!floorIsFree) return ShovelFailOnDog();
      if (!floorIsHammered) return ShovelFailOnFloor();
      if (!floorShoveled) ShovelWork();
    });
  }

  // Both tools are switched together, so that neither can be picked up while one of them is at
  // work.
  void HammerAndShovelDraggerManager(bool state) {
    for (const auto& tool : {hammerDragger, shovelDragger})
      state ? tool->Activate() : tool->Deactivate();
  }

  void DogEatsTheBranch() {
    // Ends a shake still in progress, so that it does not pull at the dog while he walks off.
    _grumble.Complete();
    Play(dogPuppyBarkSFX);
    dogTE->Hide();
    ReplaceWith(branchDragger, branch);
    // Set at once and not when the dog is out of sight, so the hammer already works while he is
    // leaving.
    floorIsFree = true;
    // PlayAnimationAndGetLength starts the animation and also gives the move its duration, so he
    // walks exactly as long as the clip lasts.
    MoveX(dogCharacter, 4, dogCharacter->PlayAnimationAndGetLength("DogStick"))
        .SetEase(Ease::InSine)
        .OnComplete([this] { dogCharacter->Hide(); });
  }

  void UpsetTheDog() {
    Play(dogWhimperCrySFX);
    dogCharacter->PlayAnimation("DogCries");
  }

  Routine SprayOnDog() {
    sprayDragger->Deactivate();
    // The steps below add up to 0.2 + 0.15 + 0.5 + 0.2 = 1.05 seconds, which leaves 1 second for
    // the dog's crying.
    Mistake(1, 2.05f);
    co_await MoveAndRotate(sprayDragger, sprayRef1, 0.2f);
    co_await Delay(0.15f);
    // The mist has to stay the first child of the spray bottle.
    const auto mist = sprayDragger->Child(0);
    Play(sprayBottleSFX);
    mist->Show();
    UpsetTheDog();
    co_await Delay(0.5f);
    mist->Hide();
    Move(sprayDragger, sprayStartRef, 0.2f);
  }

  TweenSequence RaiseHammer() {
    HammerAndShovelDraggerManager(false);
    return Sequence()
        .Append(Move(hammerDragger, hammerHitPosRef, 0.2f))
        .Join(Rotate(hammerDragger, hammerHitRotRef1, 0.2f));
  }

  // Appends a pause and the swing to the given sequence and returns it, so that a Call added by
  // the caller falls on the moment of impact.
  TweenSequence Strike(const TweenSequence& work) {
    return work.Wait(0.2f).Append(Rotate(hammerDragger, hammerHitRotRef2, 0.1f));
  }

  void HammerFail() {
    // The blow lands after 0.2 + 0.2 + 0.1 = 0.5 seconds, so the dog cries for 1.2 seconds before
    // the 1.7 are over.
    Mistake(2, 1.7f);
    Strike(RaiseHammer()).Call([this] { UpsetTheDog(); });
  }

  void HammerWork() {
    const TweenSequence work = RaiseHammer();
    for (int blow = 0; blow < kStrokes; ++blow) {
      // RaiseHammer has already lifted the hammer for the first blow; only the later ones need to
      // lift it again.
      if (blow > 0) work.Append(Rotate(hammerDragger, hammerHitRotRef1, 0.1f));
      // The blow number is captured by value because the callbacks run long after the loop has
      // ended. The blows land at 0.5, 1.1 and 1.7 seconds, and cracks needs a child for each.
      Strike(work).Call([this, blow] {
        Play(hammerHitSFX);
        cracks->Child(blow)->Show();
        // False after blows 0 and 1 and true after blow 2, so the floor counts as hammered only
        // when the last crack shows.
        floorIsHammered = blow == kStrokes - 1;
      });
      work.Wait(0.2f);
    }
    // Only now, with the hammer back in its place, can the shovel be picked up.
    work.Append(MoveAndRotate(hammerDragger, hammerStartRef, 0.1f)).Call([this] {
      HammerAndShovelDraggerManager(true);
    });
  }

  TweenSequence PlantShovel() {
    HammerAndShovelDraggerManager(false);
    return Sequence().Append(MoveAndRotate(shovelDragger, shovelDigRef1, 0.2f)).Wait(0.2f);
  }

  // The move takes 0.2 seconds whatever the rotation is given: at 0.1 the shovel has finished
  // turning before it has finished moving.
  TweenSequence TurnShovel(const TweenSequence& work, const Ref<Object>& pose, float seconds) {
    return work.Append(Rotate(shovelDragger, pose, seconds)).Join(Move(shovelDragger, pose, 0.2f));
  }

  void ShovelFailOnDog() {
    Mistake(2, 2.1f);
    TurnShovel(PlantShovel(), shovelDigRef2, 0.3f).Call([this] { UpsetTheDog(); });
  }

  void ShovelFailOnFloor() {
    Mistake(0, 2.1f);
    TurnShovel(PlantShovel(), shovelDigRef2, 0.3f).Call([this] {
      Play(shovelToolBreakHitSFX);
      ReplaceWith(shovelDragger, brokenShovel);
    });
  }

  void ShovelWork() {
    // Comes first, so that no further drop on the floor can start a second round of digging over
    // this one.
    floorTE->Deactivate();
    // The pit and the hole appear when the shovel has been planted, 0.4 seconds in, not when the
    // sequence is built.
    const TweenSequence work = PlantShovel().Call([this] {
      pit->Show();
      ReplaceWith(cracks, hole);
    });
    Complete(2.8f);
    // One target size for each dig, so the list must hold at least kStrokes entries. The first is
    // the pit itself, which means that dig 0 leaves its size alone and digs 1 and 2 change it.
    const List<Ref<Object>> pitSizes{pit, pitStateRef2, pitStateRef3};
    for (int dig = 0; dig < kStrokes; ++dig) {
      // Brings the shovel back to the planted pose between digs; before the first one PlantShovel
      // has already put it there.
      if (dig > 0) TurnShovel(work, shovelDigRef1, 0.1f).Wait(0.1f);
      TurnShovel(work, shovelDigRef2, 0.3f).Join(ScaleTo(pit, pitSizes[dig], 0.2f));
      work.Call([this, dig] {
        Play(shovelDigHitSFX);
        soils->Child(dig)->Show();
        floorShoveled = dig == kStrokes - 1;
      });
      work.Wait(0.1f);
    }
    work.Append(MoveAndRotate(shovelDragger, shovelStartRef, 0.1f));
  }
};

REGISTER_COMPONENT(Level7Stage1);

}  // namespace pondero

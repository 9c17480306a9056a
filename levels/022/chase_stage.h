/*
 * Adds the two runners, their props and the gag routines to the scrolling street. The concrete
 * stages share all of this code and differ by the values in their fields, such as the `stage`
 * index that picks the useful item and how often it comes.
 */
#pragma once

#include "levels/022/street.h"

namespace pondero {

// A thief chases a woman, and whatever is dragged off the street into his way plays its own gag.
// Most things only help him; each stage has one that stops him.
class Level22ChaseStage : public Level22Street {
 protected:
  Ref<Character> murdererAnimator, womanAnimator;
  Ref<TriggerEmitter> itemTargetTE;
  Ref<Toucher> murdererToucher;
  // The anchors and the OnGround objects stand in for dragged items, while the Ref objects only
  // mark the position, turn or size that a tween heads for.
  Ref<Object> rocketAnchor, horseAnchor, skateAnchor, harrowAnchor, harrowHitRef,
      trambolineOnGround, trambolineOutsideRef, barrelOnGround, barrelOnGroundFallRef, barrelOutRef,
      bombOnGround, explosion, explosionRef, murdererExplosionRef, womanExplosionRef,
      bananaOnGround, bananaOutRef, murdererOutRef, womanOutRef, policeOnGround;
  // Needs at least four entries: the hops use indexes 0 to 3 in that order.
  List<Ref<Object>> trambolineJumpPositions;
  Sound womanScreamScaredSFX, maleAngryWhirrSFX, boingLongSFX, rocketFireworksLaunchSFX,
      horseNeighSFX, smearStickySFX, slideUpSFX, bombExplosionSFX, slideDownCartoonFallSFX,
      fallCrashCartoonSFX, heyProtestMaleAngrySFX, girlYayHappySFX, maleHappyLaughMockSFX;
  FIELDS(Level22Street, murdererAnimator, womanAnimator, itemTargetTE, murdererToucher,
         rocketAnchor, horseAnchor, skateAnchor, harrowAnchor, harrowHitRef, trambolineOnGround,
         trambolineOutsideRef, barrelOnGround, barrelOnGroundFallRef, barrelOutRef, bombOnGround,
         explosion, explosionRef, murdererExplosionRef, womanExplosionRef, bananaOnGround,
         bananaOutRef, murdererOutRef, womanOutRef, policeOnGround, trambolineJumpPositions,
         womanScreamScaredSFX, maleAngryWhirrSFX, boingLongSFX, rocketFireworksLaunchSFX,
         horseNeighSFX, smearStickySFX, slideUpSFX, bombExplosionSFX, slideDownCartoonFallSFX,
         fallCrashCartoonSFX, heyProtestMaleAngrySFX, girlYayHappySFX, maleHappyLaughMockSFX)

 private:
  void Prepare() override;
  void Setup() override;

  // The item flies to `place`, where its stand-in takes over.
  Tween Place(const Ref<Object>& item, const Ref<Object>& standIn, float seconds,
              const Ref<Object>& place = {});
  // Gives no verdict; the caller has to.
  void StopRunners();
  void CatchWoman();

  // The routines take their Refs by value so that the coroutine keeps its own copies across each
  // wait; a reference to the callback's argument could dangle.
  Routine Ride(Ref<Object> item, Ref<Object> anchor, Sound sound, float seconds);
  Routine JumpOnTramboline(Ref<Object> item);
  Routine BarrelFall(Ref<Object> item);
  Routine Explode(Ref<Object> item);
  Routine HarrowHit(Ref<Object> item);
  Routine SlideFall(Ref<Object> item);
  Routine PoliceStop(Ref<Object> item);
};

}  // namespace pondero

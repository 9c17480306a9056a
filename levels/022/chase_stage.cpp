#include "levels/022/chase_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

namespace {

constexpr auto kFirework = "CustomTag1", kTrampoline = "CustomTag2", kHarrow = "CustomTag3",
               kHorse = "CustomTag4", kBarrel = "CustomTag5", kSkateboard = "CustomTag6",
               kBomb = "CustomTag7", kBanana = "CustomTag8", kPolice = "CustomTag9";

}  // namespace

// Both places are filled before the street moves, because StartLooping changes a place only once
// it comes round. From the default count of 1 this uses up turns 1 and 2, so with every third item
// useful, the useful one is the first to come round.
void Level22ChaseStage::Prepare() {
  murdererAnimator->PlayAnimation("ManRun");
  womanAnimator->PlayAnimation("WomanRun");
  ActivateAnItem(itemPoint);
  ActivateAnItem(nextItemPoint);
  StartLooping();
}

void Level22ChaseStage::Setup() {
  Play(womanScreamScaredSFX);
  RegisterForItemOnDrag();
  // A hand can't catch him: he skips out of reach and laughs, and the player looks for a thing.
  StirWhenPressed(
      *this, murdererToucher, maleHappyLaughMockSFX,
      [this] { return PunchPosition(murdererAnimator, {0, 0.25f, 0}, 0.4f, 2); },
      [this] { return IsPlaying(); });
  // The tagged collider sits on a child of the item, so the gag is given its parent, the object
  // with the Dragger.
  const auto gag = [this](const char* tag, auto play) {
    OnDraggedInto(itemTargetTE, tag, [this, play](Ref<Collider> touch) {
      if (IsPlaying()) StartRoutine(play(touch->Parent()));
    });
  };
  // Ride loses only after 0.2 + 1.3 seconds, so inputs go off first; otherwise a second item could
  // start its own gag in between.
  gag(kFirework, [this](auto item) {
    DisableInputs();
    return Ride(item, rocketAnchor, rocketFireworksLaunchSFX, 1.3f);
  });
  gag(kHorse, [this](auto item) {
    DisableInputs();
    return Ride(item, horseAnchor, horseNeighSFX, 1.3f);
  });
  gag(kSkateboard, [this](auto item) {
    DisableInputs();
    return Ride(item, skateAnchor, slideUpSFX, 1.5f);
  });
  gag(kTrampoline, [this](auto item) { return JumpOnTramboline(item); });
  gag(kBarrel, [this](auto item) { return BarrelFall(item); });
  gag(kBomb, [this](auto item) { return Explode(item); });
  gag(kHarrow, [this](auto item) { return HarrowHit(item); });
  gag(kBanana, [this](auto item) { return SlideFall(item); });
  gag(kPolice, [this](auto item) { return PoliceStop(item); });
}

Tween Level22ChaseStage::Place(const Ref<Object>& item, const Ref<Object>& standIn, float seconds,
                               const Ref<Object>& place) {
  item->Get<Dragger>()->CancelDrag();
  return Move(item, place ? place : standIn, seconds).OnComplete([item, standIn] {
    ReplaceWith(item, standIn);
    item->Get<Dragger>()->ResetPosition(false);
  });
}

void Level22ChaseStage::StopRunners() {
  StopLooping();
  murdererAnimator->PlayAnimation("ManIdle");
  womanAnimator->PlayAnimation("WomanScared");
}

void Level22ChaseStage::CatchWoman() {
  // The game may have been decided while he was on his way to her, and a second verdict must not
  // follow.
  if (!IsPlaying()) return;
  Play(maleAngryWhirrSFX);
  Mistake(0);
  StopRunners();
}

Routine Level22ChaseStage::Ride(Ref<Object> item, Ref<Object> anchor, Sound sound, float seconds) {
  co_await Place(item, anchor, 0.2f);
  Play(sound);
  murdererAnimator->PlayAnimation("ManRiding");
  co_await Move(murdererAnimator, womanAnimator->Child(0), seconds);
  CatchWoman();
}

Routine Level22ChaseStage::JumpOnTramboline(Ref<Object> item) {
  DisableInputs();
  co_await Place(item, trambolineOnGround, 0.2f);
  Move(trambolineOnGround, trambolineOutsideRef, 3);
  Play(boingLongSFX);
  // OutCubic slows down into its point and InCubic speeds up into it, so each pair of leaps reads
  // as one hop. With the pause, the hops take 4 * 0.15 + 0.15 = 0.75 seconds, while the trampoline
  // is still drifting off.
  const auto leap = [this](int point, Ease ease) {
    return Move(murdererAnimator, trambolineJumpPositions[point], 0.15f).SetEase(ease);
  };
  Sequence()
      .Append(leap(0, Ease::OutCubic))
      .Append(leap(1, Ease::InCubic))
      .Wait(0.15f)
      .Append(leap(2, Ease::OutCubic))
      .Append(leap(3, Ease::InCubic))
      .Call([this] { CatchWoman(); });
}

Routine Level22ChaseStage::BarrelFall(Ref<Object> item) {
  DisableInputs();
  co_await Place(item, barrelOnGround, 0.1f);
  Move(barrelOnGround, barrelOutRef, 4);
  Play(smearStickySFX);
  Sequence()
      .Append(Rotate(barrelOnGround, barrelOnGroundFallRef, 0.1f))
      .Append(ScaleY(barrelOnGround->Child(0), 1, 0.1f))
      .Append(Move(murdererAnimator, womanAnimator->Child(0), 1.3f))
      .Call([this] { CatchWoman(); })
      .SetEase(Ease::InCirc);
}

Routine Level22ChaseStage::Explode(Ref<Object> item) {
  // The loss is declared before the first wait, so this gag calls StopRunners directly and leaves
  // out CatchWoman, which would declare another.
  Mistake(0, 1.6f);
  co_await Place(item, bombOnGround, 0.2f);
  Play(bombExplosionSFX);
  StopRunners();
  co_await ScaleTo(explosion, explosionRef, 0.1f);
  bombOnGround->Hide();
  const auto blowAway = [this](auto runner, const char* state, auto landing) {
    runner->PlayAnimation(state);
    Move(runner, landing, 0.3f).SetEase(Ease::OutCubic);
    Rotate(runner, landing, 0.1f).SetEase(Ease::OutCubic);
  };
  blowAway(murdererAnimator, "ManBomb", murdererExplosionRef);
  blowAway(womanAnimator, "WomanBomb", womanExplosionRef);
  ScaleTo(explosion, 0, 0.3f);
}

Routine Level22ChaseStage::HarrowHit(Ref<Object> item) {
  Complete(2);
  // The harrow flies to the anchor's first child, but the anchor itself takes over and then swings
  // to the hit.
  co_await Place(item, harrowAnchor, 0.1f, harrowAnchor->Child(0));
  Sequence()
      .Append(Move(harrowAnchor, harrowHitRef, 0.15f).SetEase(Ease::Linear))
      .Append(Rotate(harrowAnchor, harrowHitRef, 0.1f))
      .Call([this] {
        Play(fallCrashCartoonSFX);
        // The street stops only at the blow, 0.25 seconds into the sequence; the woman keeps her
        // running pose and leaves the scene.
        StopLooping();
        murdererAnimator->PlayAnimation("ManFall2");
        Move(womanAnimator, womanOutRef, 2);
      })
      .Wait(0.3f)
      .SetEase(Ease::InCirc);
}

Routine Level22ChaseStage::SlideFall(Ref<Object> item) {
  Complete(1.9f);
  co_await Place(item, bananaOnGround, 0.05f);
  // The street keeps scrolling here: skin and thief slide out together over 1.5 seconds.
  Move(bananaOnGround, bananaOutRef, 1.5f).SetEase(Ease::Linear);
  Play(slideDownCartoonFallSFX);
  murdererAnimator->PlayAnimation("ManFall2");
  Move(murdererAnimator, murdererOutRef, 1.5f);
}

Routine Level22ChaseStage::PoliceStop(Ref<Object> item) {
  Complete(0.4f);
  co_await Place(item, policeOnGround, 0.3f);
  Play(heyProtestMaleAngrySFX);
  Play(girlYayHappySFX);
  StopLooping();
  // Negating her own scale mirrors her whichever way she faced, and 0.01 seconds makes it look
  // instant.
  ScaleX(womanAnimator, -womanAnimator->Scale().x, 0.01f);
  murdererAnimator->PlayAnimation("ManGotCaught");
  womanAnimator->PlayAnimation("WomanScared");
}

}  // namespace pondero

/*
 * Runs a serenade whose outcome depends on whether the singer holds the emptied cone. Presses on
 * the cone drop its scoops one by one, and only after the last can it be dragged to the bird,
 * which sets birdHasCone. A click on the bird starts Sing, which wins with the cone and is a
 * mistake without it. On a separate path, moving the bush frees the rabbit, and bringing that to
 * the bird calls the eagle.
 */
#include "levels/kit/gags.h"

namespace pondero {

// His song is too faint to reach her. An ice-cream cone, once empty, is a megaphone.
class Level35Stage5 : public Stage {
  static constexpr auto kBush = "CustomTag1", kCone = "CustomTag2", kRabbit = "CustomTag3";

  Ref<Character> manAnimator, bird1Animator, bird2Animator;
  Ref<Object> birdCreamCone, birdBigSound, birdSmallSound, heart, cone, iceCreamDropRefContainer;
  Ref<Object> eagle, rabbitRef, bird2TreeRef, heartRef, eagleStartRef, eagleAttackRef1,
      eagleAttackRef2;
  Ref<TriggerEmitter> bushTE, birdTE;
  Ref<Toucher> birdToucher, coneToucher, bird2Toucher, rabbitToucher;
  Ref<Dragger> coneDragger, rabbitDragger, bushDragger;
  Sound popSFX, bunnyCartoonGibberishSFX, eagleHawkScreechCallSFX, boyCryFunnySFX;
  Sound kazooTootFunnySFX, birdChirpSFX;
  FIELDS(Stage, manAnimator, bird1Animator, bird2Animator, birdCreamCone, birdBigSound,
         birdSmallSound, heart, cone, iceCreamDropRefContainer, eagle, rabbitRef, bird2TreeRef,
         heartRef, eagleStartRef, eagleAttackRef1, eagleAttackRef2, bushTE, birdTE, birdToucher,
         coneToucher, bird2Toucher, rabbitToucher, coneDragger, rabbitDragger, bushDragger, popSFX,
         bunnyCartoonGibberishSFX, eagleHawkScreechCallSFX, boyCryFunnySFX, kazooTootFunnySFX,
         birdChirpSFX)

  int iceCreamDropCounter = 2;
  bool birdHasCone = false;
  // The latest shake, kept so that a press can tell whether it is still running.
  Tween _stir;

  void Setup() override {
    On(coneToucher->onPress, [this] { StartRoutine(DropScoop()); });
    On(birdToucher->onClick, [this] { StartRoutine(Sing(birdHasCone)); });
    // Far out of reach, she only stirs in her sleep: waking her is his song's job.
    On(bird2Toucher->onPress, [this] {
      // A press during a shake is ignored, so that shakes do not pile up on one another.
      if (!IsPlaying() || _stir.IsActive()) return;
      _stir = ShakeRotation(bird2Animator, 0.4f, 6, {.vibrato = 10});
    });
    On(rabbitToucher->onPress, [this] {
      // Until the bush is moved the rabbit's dragger is off and a press only gets a refusal;
      // afterwards the same press can begin a drag.
      if (IsPlaying() && !rabbitDragger->IsActive()) Refuse(rabbitDragger);
    });
    RefuseWhenDroppedInVain(*this, coneDragger);
    RefuseWhenDroppedInVain(*this, rabbitDragger);
    RefuseWhenDroppedInVain(*this, bushDragger);
    OnEnter(birdTE, kRabbit, [this] { StartRoutine(LureEagle()); });
    OnEnter(birdTE, kCone, [this] {
      Play(kazooTootFunnySFX);
      birdHasCone = true;
      coneDragger->Deactivate();
      ReplaceWith(cone, birdCreamCone);
    });
    OnEnter(bushTE, kBush, [this] {
      bushDragger->Deactivate();
      bushDragger->CancelResetPositionAnimation();
      rabbitDragger->Activate();
      rabbitDragger->Get<Sprite>()->order = 45;
      Move(bushDragger, bushTE, 0.2f);
    });
  }

  Routine DropScoop() {
    Play(popSFX);
    // Off for the whole drop, about 0.9 seconds, so that no second press can start on the same
    // counter value.
    coneToucher->Deactivate();
    // Scoops are taken from the highest index down, so removing one does not shift those still to
    // come.
    const auto scoop = cone->Child(iceCreamDropCounter);
    scoop->SetParent(iceCreamDropRefContainer);
    co_await Move(scoop, iceCreamDropRefContainer->Child(iceCreamDropCounter), 0.4f);
    co_await Delay(0.5f);
    // The test sees the value before the decrement: 2 and 1 give the cone back for another press,
    // 0 goes on to the crying and the drag. So it takes three presses to empty the cone.
    if (iceCreamDropCounter-- > 0) {
      coneToucher->Activate();
      co_return;
    }
    Play(boyCryFunnySFX);
    manAnimator->PlayAnimation("ManCries");
    coneDragger->Activate();
  }

  Routine LureEagle() {
    Play(bunnyCartoonGibberishSFX);
    Mistake(0, 5);
    rabbitDragger->Deactivate();
    rabbitDragger->CancelResetPositionAnimation();
    // Undoes the higher order the rabbit was given when it was freed.
    rabbitDragger->Get<Sprite>()->order = 5;
    Move(rabbitDragger, rabbitRef, 0.2f);
    eagle->SetPosition(eagleStartRef->Position());
    co_await Delay(2);
    Play(eagleHawkScreechCallSFX);
    // The eagle sets off after 2 seconds and arrives 2 later, so the bird and the rabbit vanish
    // about 4 seconds after the lure.
    co_await Move(eagle, eagleAttackRef1, 2);
    eagle->Child(0)->Show();
    bird1Animator->Hide();
    rabbitDragger->Hide();
    Move(eagle, eagleAttackRef2, 2);
  }

  Routine Sing(bool loud) {
    // Heard through the cone, the song has won her: nothing else is tried while it plays.
    if (loud) DisableInputs();
    birdToucher->Deactivate();
    bird1Animator->PlayAnimation("BirdSings");
    // A faint song is a mistake from its first note, whereas a loud one completes the stage only
    // after the last.
    if (!loud) Mistake(1, 1.5f);
    const auto sign = loud ? birdBigSound : birdSmallSound;
    // Four notes of 0.2 seconds with three gaps of 0.08 make 1.04 seconds. The gap comes before
    // each note but the first, so nothing is waited for after the last.
    for (int note = 0; note < 4; ++note) {
      if (note > 0) co_await Delay(0.08f);
      sign->Show();
      co_await Delay(0.2f);
      sign->Hide();
    }
    birdCreamCone->Hide();
    if (!loud) {
      bird1Animator->PlayAnimation("BirdSadIdle");
      co_return;
    }
    Play(birdChirpSFX);
    Complete(1);
    bird2Animator->PlayAnimation("BirdFlies");
    co_await Move(bird2Animator, bird2TreeRef, 0.6f);
    bird2Animator->PlayAnimation("BirdIdle");
    ScaleTo(heart, heartRef, 0.1f);
  }
};

REGISTER_COMPONENT(Level35Stage5);

}  // namespace pondero

#include "levels/kit/gags.h"

namespace pondero {

// Pepper makes him sneeze; with a rock at his heels he trips, and the steak gets away clean.
class Level20Stage4 : public Stage {
  static constexpr auto kPepper = "CustomTag1", kMeat = "CustomTag2";

  Ref<Character> man2, man3, man4;
  Ref<TriggerEmitter> man4Trigger, bbqTrigger;
  Ref<Toucher> steakInHand, man4Toucher;
  Ref<Snapper> rockSnapper;
  Ref<Dragger> blackpepperDragger, meatDragger;
  Ref<Object> blackpepperThrowRef, meatBbqRef, smoke, snotOnMeat1, snotOnMeat2, wish;
  Sound boyLaughSFX, maleHappyLaughMockSFX, maleGiggleFunnyLaughSFX, popSFX, saltShakePepperSFX,
      sniffSneezeSFX, huhMaleSurprisedSFX, fallCrashCartoonSFX, laserEvaporateSFX,
      wowMaleHypnotizedSFX;
  FIELDS(Stage, man2, man3, man4, man4Trigger, bbqTrigger, steakInHand, man4Toucher, rockSnapper,
         blackpepperDragger, meatDragger, blackpepperThrowRef, meatBbqRef, smoke, snotOnMeat1,
         snotOnMeat2, wish, boyLaughSFX, maleHappyLaughMockSFX, maleGiggleFunnyLaughSFX, popSFX,
         saltShakePepperSFX, sniffSneezeSFX, huhMaleSurprisedSFX, fallCrashCartoonSFX,
         laserEvaporateSFX, wowMaleHypnotizedSFX)

  bool _rockSnapped = false;

  void Prepare() override {
    man2->PlayAnimation("Man2AngryIdle");
    man3->PlayAnimation("Man3Angry");
    man4->PlayAnimation("Man4Idle");
  }

  void Setup() override {
    for (auto laugh : {boyLaughSFX, maleHappyLaughMockSFX, maleGiggleFunnyLaughSFX}) Play(laugh);
    On(rockSnapper->onSnapped, [this] {
      Play(popSFX);
      _rockSnapped = true;
    });
    OnEnter(man4Trigger, kPepper, [this] {
      if (IsPlaying()) _rockSnapped ? Man4DropBeef() : Man4ThrowBeef();
    });
    OnEnter(bbqTrigger, kMeat, [this] {
      if (IsPlaying()) CookBeef();
    });
    // He will not let go of it for the asking: snatched at, it only jerks in his hand.
    // Tapped, he only laughs at the neighbours over his steak.
    StirWhenPressed(*this, man4Toucher, boyLaughSFX,
                    [this] { return ShakeRotation(man4, 0.3f, 5); });
    On(steakInHand->onPress, [this] {
      Play(boyLaughSFX);
      ShakeRotation(man4, 0.3f, 5);
    });
  }

  TweenSequence ShakePepper(const char* reaction) {
    const auto pepper = blackpepperDragger;
    pepper->CancelDrag();
    Play(saltShakePepperSFX);
    const Vec3 above = blackpepperThrowRef->Position();
    return Sequence()
        .Append(Move(pepper, above, 0.2f))
        .Append(Move(pepper, above + Vec3(0.1f, 0.1f, 0), 0.2f).SetLoops(4, LoopType::Yoyo))
        .Join(Rotate(pepper, -30, 0.2f).SetLoops(4, LoopType::Yoyo))
        .Call([=, this] {
          Play(sniffSneezeSFX);
          man4->PlayAnimation(reaction);
          pepper->ResetPosition();
        });
  }

  void Man4ThrowBeef() {
    steakInHand->Deactivate();
    const Tween gag = ShakePepper("Man4Angry")
                          .Wait(1)
                          .Call([this] {
                            Play(huhMaleSurprisedSFX);
                            man2->PlayAnimation("Man2Surprised");
                            snotOnMeat1->Show();
                          })
                          .Wait(0.71f)
                          .Call([this] {
                            man3->PlayAnimation("Man3Cry");
                            meatDragger->Show();
                            snotOnMeat2->Show();
                          });
    Mistake(0, gag.Duration() - 0.5f);
  }

  void Man4DropBeef() {
    man4Trigger->Deactivate();
    steakInHand->Deactivate();
    ShakePepper("Man4Falls").Wait(1.09f).Call([this] {
      Play(fallCrashCartoonSFX);
      // The rock he tripped over rolls out from under him and stays in front of him, in sight and
      // away from the corner it was fetched from, to show why.
      Jump(rockSnapper, Vec3(1.3f, -3.2f, 0), 0.3f, 1, 0.5f);
      RotateBy(rockSnapper, -200, 0.5f);
      meatDragger->Show();
      // What the neighbour wished on him has happened.
      wish->Hide();
      man2->PlayAnimation("Man2Surprised");
    });
  }

  void CookBeef() {
    meatDragger->CancelDrag();
    Play(laserEvaporateSFX);
    Play(wowMaleHypnotizedSFX);
    Move(meatDragger, meatBbqRef, 0.2f);
    ScaleTo(meatDragger, 0.4f, 0.2f);
    smoke->Show();
    man2->PlayAnimation("Man2Happy");
    man3->PlayAnimation("Man3Happy");
    Complete(1);
  }
};

REGISTER_COMPONENT(Level20Stage4);

}  // namespace pondero

#include "levels/kit/gags.h"

namespace pondero {

// He needs air, not company: the stout man can send some down in the balloon. An empty one is no
// use to him, and he waves it away.
class Level34Stage1 : public Stage {
  static constexpr auto kBalloon = "CustomTag1";
  static constexpr Vec2 kFilledSize{0.95f, 0.95f}, kFilledOffset{0, 0.42f};

  Ref<Character> man1Animator, man2Animator, man3Animator;
  Ref<TriggerEmitter> man3BalloonTE, manBalloonTE;
  Ref<Dragger> balloonDragger;
  Ref<Toucher> man2Toucher, man1Toucher, man3Toucher;
  Ref<Object> balloonMidRef, man2JumpRef1, man2JumpRef2, man2DrownRef;
  Sound levelStartSFX, balloonInflateFillSFX, inhaleMaleSFX, happyMaleYeahManSFX;
  Sound maleProtestOhAngrySFX, maleWorriedScaredSFX, huhMaleSurprisedSFX;
  FIELDS(Stage, man1Animator, man2Animator, man3Animator, man3BalloonTE, manBalloonTE,
         balloonDragger, man2Toucher, man1Toucher, man3Toucher, balloonMidRef, man2JumpRef1,
         man2JumpRef2, man2DrownRef, levelStartSFX, balloonInflateFillSFX, inhaleMaleSFX,
         happyMaleYeahManSFX, maleProtestOhAngrySFX, maleWorriedScaredSFX, huhMaleSurprisedSFX)

  bool ballonIsFilled = false;

  void Prepare() override {
    man1Animator->PlayAnimation("ManIdle");
    man2Animator->PlayAnimation("Man2Idle");
    man3Animator->PlayAnimation("Man3Idle");
  }

  void Setup() override {
    Play(levelStartSFX);
    OnDraggedInto(man3BalloonTE, kBalloon, [this] { StartRoutine(FillBalloon()); });
    OnDraggedInto(manBalloonTE, kBalloon,
                  [this] { ballonIsFilled ? StartRoutine(Breathe()) : StartRoutine(Refuse()); });
    On(man2Toucher->onClick, [this] { StartRoutine(JumpIn()); });
    // Let go where nobody takes it, the balloon wags on its way back; he waves the empty one off.
    RefuseWhenDroppedInVain(*this, balloonDragger, [this] {
      return !manBalloonTE->Get<Collider>()->OverlapPoint(balloonDragger->Position());
    });
    // The weed holds him down whatever a hand does, and the stout man only wonders what to do.
    Stir(man1Toucher, man1Animator, maleWorriedScaredSFX);
    Stir(man3Toucher, man3Animator, huhMaleSurprisedSFX);
  }

  void Stir(const Ref<Toucher>& toucher, Ref<Character> man, const Sound& voice) {
    StirWhenPressed(
        *this, toucher, voice, [this, man] { return ShakeRotation(man, 0.4f, 5, {.vibrato = 14}); },
        [this] { return IsPlaying(); });
  }

  Routine FillBalloon() {
    man3BalloonTE->Deactivate();
    balloonDragger->Deactivate();
    co_await Move(balloonDragger, man3BalloonTE, 0.2f);
    Play(balloonInflateFillSFX);
    balloonDragger->SetParent(balloonMidRef);
    balloonDragger->Child(0)->Hide();
    man3Animator->PlayAnimation("Man3Blowing");
    co_await Delay(1.5f);
    balloonDragger->Child(1)->Show();
    // Blown up, the balloon is taken anywhere on it, not only by its knot.
    const auto box = balloonDragger->Get<BoxCollider>();
    box->SetSize(kFilledSize);
    box->offset = kFilledOffset;
    balloonDragger->Activate();
    man3Animator->PlayAnimation("Man3Idle");
    ballonIsFilled = true;
    Move(balloonDragger, balloonMidRef, 0.3f);
  }

  Routine Refuse() {
    Play(maleProtestOhAngrySFX);
    co_await Delay(man1Animator->PlayAnimationAndGetLength("ManRefuses"));
    if (man1Animator->state == "ManRefuses") man1Animator->PlayAnimation("ManIdle");
  }

  Routine Breathe() {
    Complete(1.5f);
    balloonDragger->Deactivate();
    co_await Move(balloonDragger, manBalloonTE, 0.2f);
    Play(inhaleMaleSFX);
    balloonDragger->Child(1)->Hide();
    man1Animator->PlayAnimation("ManInflatingBalloon");
    co_await Delay(1.5f);
    Play(happyMaleYeahManSFX);
    man1Animator->PlayAnimation("ManHappy");
    man3Animator->PlayAnimation("Man3Happy");
  }

  Routine JumpIn() {
    Mistake(0, 1.5f);
    balloonDragger->Deactivate();
    co_await Move(man2Animator, man2JumpRef1, 0.3f).SetEase(Ease::OutCubic);
    co_await Move(man2Animator, man2JumpRef2, 0.3f).SetEase(Ease::InCubic);
    man2Animator->PlayAnimation("Man2Drowning");
    man2Animator->order -= 20;  // behind the water
    Move(man2Animator, man2DrownRef, 2).SetEase(Ease::Linear);
  }
};

REGISTER_COMPONENT(Level34Stage1);

}  // namespace pondero

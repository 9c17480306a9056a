/*
 * Stages an escape by sea in a hat. The steps open one another: a swipe takes the hat off and
 * shows _hat2, a full pinch turns its dragger on, and the sea trigger then calls SetSail, which
 * wins. The stone dragged onto either guard starts Avenge instead, which is a mistake.
 */
#include "game/level/tools/pincher.h"
#include "levels/kit/gags.h"

namespace pondero {

// His hat would make a fine boat, if it were off his head and a good deal bigger.
class Level16Stage3 : public Stage {
  static constexpr auto kHat = "CustomTag1", kStone = "CustomTag2";

  Ref<Character> _canibalAnim1, _canibalAnim2, _cowboyAnim, _cowboyAnim2;
  Ref<Sprite> _hat1, _rope;
  Ref<Object> _hat2, _hat3, _jumpTarget;
  Ref<TriggerEmitter> _sea, _can1, _can2;
  Ref<Toucher> _prisonerToucher, _can1Toucher, _can2Toucher, _hatToucher;
  Ref<Swiper> _hat;
  Ref<Pincher> _hatPincher;
  Ref<Dragger> _hatDragger, _stoneDragger;
  Sound maleWorriedScaredSFX, slideDownFastSFX, slideUpSFX, bonkSFX, maleAngryChargeSFX;
  Sound malePanicYellSFX, boingLongSFX, maleHappyLaughMockSFX, maleGiggleFunnyLaughSFX, swishSFX;
  FIELDS(Stage, _canibalAnim1, _canibalAnim2, _cowboyAnim, _cowboyAnim2, _hat1, _rope, _hat2, _hat3,
         _jumpTarget, _sea, _can1, _can2, _prisonerToucher, _can1Toucher, _can2Toucher, _hatToucher,
         _hat, _hatPincher, _hatDragger, _stoneDragger, maleWorriedScaredSFX, slideDownFastSFX,
         slideUpSFX, bonkSFX, maleAngryChargeSFX, malePanicYellSFX, boingLongSFX,
         maleHappyLaughMockSFX, maleGiggleFunnyLaughSFX, swishSFX)

  void Prepare() override {
    _cowboyAnim->PlayAnimation("CowboyScared");
    _canibalAnim1->PlayAnimation("CannibalIdle");
    _canibalAnim2->PlayAnimation("CannibalIdle");
  }

  void Setup() override {
    Play(maleWorriedScaredSFX);
    // Only the first swipe option is listened to; a swipe that matches another one has no effect
    // here.
    On(_hat->swipeOptions[0].onSwiped, [this] {
      Play(slideDownFastSFX);
      _hat->Deactivate();
      // This also silences the tap on the hat, whose condition further down asks whether this
      // sprite is still enabled.
      _hat1->SetEnabled(false);
      _hat2->Show();
    });
    On(_hatPincher->onPinch, [this](float size) {
      // A size of 0.9 returns and the hat can be pinched further; from 1 on it is a boat and can
      // be dragged.
      if (size < 1) return;
      Play(slideUpSFX);
      _hatPincher->Deactivate();
      _hatDragger->Activate();
    });
    // Tapped, he only struggles in the ropes; the guards only chuckle at their dinner; his hat,
    // tapped and not knocked off, only tips on his head.
    StirWhenPressed(*this, _prisonerToucher, maleWorriedScaredSFX, [this] {
      return Shake(_cowboyAnim->Parent(), 0.4f, {0.04f, 0}, {.vibrato = 30});
    });
    StirWhenPressed(*this, _can1Toucher, maleGiggleFunnyLaughSFX,
                    [this] { return PunchScale(_canibalAnim1, 0.06f, 0.4f); });
    StirWhenPressed(*this, _can2Toucher, maleGiggleFunnyLaughSFX,
                    [this] { return PunchScale(_canibalAnim2, 0.06f, 0.4f); });
    StirWhenPressed(
        *this, _hatToucher, swishSFX, [this] { return ShakeRotation(_hat1, 0.3f, 8); },
        [this] { return _hat1->IsEnabled(); });
    OnEnter(_sea, kHat, [this] { SetSail(); });
    // The guard who is hit is avenged by the other one. The stone on _can1 tips him to 70 and
    // sends _canibalAnim2 to x 0.7; on _can2 the signs turn round, with -70 and _canibalAnim1
    // going to x -0.8.
    OnDraggedInto(_can1, kStone, [this] { StartRoutine(Avenge(_can1, 70, _canibalAnim2, 0.7f)); });
    OnDraggedInto(_can2, kStone,
                  [this] { StartRoutine(Avenge(_can2, -70, _canibalAnim1, -0.8f)); });
  }

  void SetSail() {
    Play(boingLongSFX);
    Play(maleHappyLaughMockSFX);
    ReplaceWith(_hat2, _hat3);
    _rope->sortingLayer = "BeforeDefault";
    // The negative x mirrors him while he shrinks to the size of the boat.
    ScaleTo(_cowboyAnim, Vec3{-0.15f, 0.15f, 0.15f}, 1);
    // The jump moves the parent and the scaling acts on the character, so the two tweens do not
    // compete for one object. The happy cowboy takes his place only on landing.
    LocalJump(_cowboyAnim->Parent(), _jumpTarget->LocalPosition(), 2.5f, 1, 1).OnComplete([this] {
      ReplaceWith(_cowboyAnim, _cowboyAnim2);
      _cowboyAnim2->PlayAnimation("CowboyHappy");
    });
    Complete(1);
  }

  // One guard keels over, and the other knocks the cowboy the same way.
  Routine Avenge(Ref<Object> victim, float angle, Ref<Character> avenger, float chargeToX) {
    Play(bonkSFX);
    Play(maleAngryChargeSFX);
    // The delay of 2 covers what follows: 1 for the charge and 1 more for the cowboy's fall.
    Mistake(1, 2);
    LocalRotate(victim->Parent(), angle, 1);
    avenger->PlayAnimation("CannibalAttack");
    co_await LocalMoveX(avenger->Parent(), chargeToX, 1);
    Play(malePanicYellSFX);
    LocalRotate(_cowboyAnim->Parent(), angle, 1);
  }
};

REGISTER_COMPONENT(Level16Stage3);

}  // namespace pondero

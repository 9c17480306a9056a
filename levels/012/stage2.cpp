#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The roast is too high for one jump. The chair makes it two.
class Level12Stage2 : public Stage {
  static constexpr auto kChair = "CustomTag1", kBone = "CustomTag2";

  Ref<Character> dogAnimator, dog2Animator;
  Ref<Toucher> dogToucher, roastToucher;
  Ref<Object> chairRef;
  Ref<Dragger> chairDragger, boneDragger;
  Ref<TriggerEmitter> chairTargetTE, dogTE;
  Sound dogBarkPuppyHappySFX, chompCartoonEatSFX, slideUpSFX, boingLongSFX, dogPuppyBarkSFX;
  FIELDS(Stage, dogAnimator, dog2Animator, dogToucher, roastToucher, chairRef, chairDragger,
         boneDragger, chairTargetTE, dogTE, dogBarkPuppyHappySFX, chompCartoonEatSFX, slideUpSFX,
         boingLongSFX, dogPuppyBarkSFX)

  bool chairIsPlaced = false;

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {chairDragger, boneDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(dogBarkPuppyHappySFX);
    On(dogToucher->onClick, [this] { DogJump(); });
    OnEnter(chairTargetTE, kChair, [this] { PlaceChair(); });
    OnEnter(dogTE, kBone, [this] { EatBone(); });
    // The roast is his to jump for: it only rocks on the fridge, and he barks for it.
    StirWhenPressed(*this, roastToucher, dogPuppyBarkSFX,
                    [this] { return ShakeRotation(roastToucher, 0.35f, 8); });
  }

  void DogJump() {
    Play(boingLongSFX);
    ReplaceWith(dogAnimator, dog2Animator);
    dog2Animator->PlayAnimation(chairIsPlaced ? "Dog2Jump" : "Dog2JumpFail");
    chairIsPlaced ? Complete(1) : Mistake(0, 2.6f);
  }

  void PlaceChair() {
    chairDragger->Deactivate();
    Move(chairDragger, chairRef, 0.2f).OnComplete([this] { chairIsPlaced = true; });
  }

  void EatBone() {
    Play(chompCartoonEatSFX);
    ReplaceWith(dogAnimator, dog2Animator);
    boneDragger->Deactivate();
    boneDragger->Hide();
    dog2Animator->PlayAnimation("Dog2Angry");
    WaitAndDo(1.6f, [this] { Play(slideUpSFX); });
    Mistake(0, 2.6f);
  }
};

REGISTER_COMPONENT(Level12Stage2);

}  // namespace pondero

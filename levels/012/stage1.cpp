#include "levels/kit/gags.h"
#include "levels/kit/looks.h"
#include "levels/kit/stage.h"

namespace pondero {

// A good dog eats from a bowl: find it, cut the bag open, and pour.
class Level12Stage1 : public Stage {
  static constexpr auto kChocolate = "CustomTag1", kScissors = "CustomTag2", kBag = "CustomTag3",
                        kBone = "CustomTag4", kBowl = "CustomTag5";

  Ref<Character> dogAnimator, dog2Animator;
  Ref<Toucher> closetToucher, dogToucher, dogFoodToucher;
  Ref<Object> dogBowlRef, dogFoodRef, dogFoodStartRef, scissorCutRef, scissorStartRef;
  Ref<Object> dogFoodPieceContainer, dogBowlEatRef;
  Ref<Dragger> scissorDragger, dogFoodDragger, dogBowlDragger, chocolateDragger, boneDragger;
  Ref<TriggerEmitter> dogFoodTE, dogTE, dogBowlTE;
  Sound dogBarkPuppyHappySFX, chompCartoonEatSFX, dogWhimperCrySFX, cupboardOpenSFX, wireCutSFX;
  Sound pourCerealFoodSFX, thudSFX;
  FIELDS(Stage, dogAnimator, dog2Animator, closetToucher, dogToucher, dogFoodToucher, dogBowlRef,
         dogFoodRef, dogFoodStartRef, scissorCutRef, scissorStartRef, dogFoodPieceContainer,
         dogBowlEatRef, scissorDragger, dogFoodDragger, dogBowlDragger, chocolateDragger,
         boneDragger, dogFoodTE, dogTE, dogBowlTE, dogBarkPuppyHappySFX, chompCartoonEatSFX,
         dogWhimperCrySFX, cupboardOpenSFX, wireCutSFX, pourCerealFoodSFX, thudSFX)

  bool dogFoodIsReady = false, dogBowlIsReady = false;
  // Another try while one plays would shake the thing about where it leant.
  Tween _wag;

  void Prepare() override { dogAnimator->PlayAnimation("DogExcited"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing :
         {scissorDragger, dogFoodDragger, dogBowlDragger, chocolateDragger, boneDragger})
      RefuseWhenDroppedInVain(*this, thing);
    Play(dogBarkPuppyHappySFX);
    dogBowlDragger->Deactivate();
    dogBowlTE->Deactivate();
    dogFoodDragger->Deactivate();
    On(closetToucher->onClick, [this] { OpenCloset(); });
    // Patted, the dog only barks for his dinner.
    On(dogToucher->onPress, [this] { Fidget(dogBarkPuppyHappySFX); });
    // Until it is cut open, the bag is too heavy to carry off whole: it only rocks where it stands.
    StirWhenPressed(
        *this, dogFoodToucher, thudSFX, [this] { return ShakeRotation(dogFoodDragger, 0.35f, 6); },
        [this] { return !dogFoodIsReady && scissorDragger->IsActive(); });
    OnEnter(dogFoodTE, kScissors, [this] { StartRoutine(CutTheDogFood()); });
    OnEnter(dogBowlTE, kBag, [this] {
      if (dogFoodIsReady) StartRoutine(FillTheDogBowl());
    });
    OnEnter(dogTE, kChocolate, [this] { StartRoutine(EatChocolate()); });
    OnEnter(dogTE, kBone, [this] { DogEatsBone(); });
    OnEnter(dogTE, kBag, [this] {
      if (dogFoodIsReady) DogEatsTheWholeDogFood();
    });
    OnEnter(dogTE, kBowl, [this] {
      if (dogBowlIsReady) return DogEatsBowl();
      Fidget(dogWhimperCrySFX);  // served empty, the bowl only gets a sad whimper
    });
  }

  void Fidget(const Sound& sound) {
    if (_wag.IsActive()) return;
    Play(sound);
    _wag = Shake(dogAnimator, 0.35f, {0.05f, 0}, {.vibrato = 25});
  }

  void OpenCloset() {
    Play(cupboardOpenSFX);
    closetToucher->Deactivate();
    closetToucher->Child(0)->Show();
    dogBowlDragger->Show();
    Move(dogBowlDragger, dogBowlRef, 0.2f).OnComplete([this] {
      dogBowlDragger->UpdateAutoResetPosition();
    });
    dogBowlDragger->Activate();
    dogBowlTE->Activate();
  }

  Routine CutTheDogFood() {
    scissorDragger->Deactivate();
    scissorDragger->Get<Collider>()->SetEnabled(false);
    co_await Move(scissorDragger, scissorCutRef, 0.2f);
    Play(wireCutSFX);
    for (bool shut : {true, false, true}) {
      SwapLook(scissorDragger, shut);
      co_await Delay(0.2f);
    }
    dogFoodIsReady = true;
    dogFoodDragger->Activate();
    SwapLook(scissorDragger, false);
    SwapLook(dogFoodDragger);
    Move(scissorDragger, scissorStartRef, 0.2f);
  }

  Routine FillTheDogBowl() {
    dogBowlDragger->Deactivate();
    dogBowlTE->Deactivate();
    dogFoodDragger->Deactivate();
    // Carried up to the bag, the bowl is set down at its place on the floor, under the pour, as
    // the bag goes there.
    Move(dogBowlDragger, dogBowlRef, 0.2f);
    co_await Move(dogFoodDragger, dogFoodRef, 0.2f);
    co_await Rotate(dogFoodDragger, dogFoodRef, 0.2f);
    Play(pourCerealFoodSFX);
    co_await Trickle();
    SwapLook(dogBowlDragger);
    dogBowlIsReady = true;
    dogBowlDragger->Activate();
    MoveAndRotate(dogFoodDragger, dogFoodStartRef, 0.2f);
  }

  // The pieces blink one after another, so that they seem to fall.
  Tween Trickle() {
    constexpr float kBlink = 0.15f;
    auto trickle = Sequence().Wait(0.3f);
    float start = 0;
    for (auto piece : dogFoodPieceContainer->Children()) {
      trickle.Insert(start, Sequence()
                                .Call([piece] { piece->Show(); })
                                .Wait(kBlink)
                                .Call([piece] { piece->Hide(); })
                                .Wait(kBlink)
                                .SetLoops(4));
      start += kBlink;
    }
    return trickle;
  }

  Routine EatChocolate() {
    chocolateDragger->Deactivate();
    Mistake(2, 1.6f);
    co_await Move(chocolateDragger, dogTE, 0.2f);
    Swallow(chocolateDragger);
    dogAnimator->PlayAnimation("DogEat");
    co_await Delay(1.5f);
    Play(dogWhimperCrySFX);
    dogAnimator->PlayAnimation("DogDizzy");
  }

  void DogEatsTheWholeDogFood() {
    Swallow(dogFoodDragger);
    dogAnimator->PlayAnimation("DogIdle2");
    Mistake(1, 0.6f);
  }

  void DogEatsBone() {
    Swallow(boneDragger);
    ReplaceWith(dogAnimator, dog2Animator);
    dog2Animator->PlayAnimation("Dog2Angry");
    Mistake(0, 2.6f);
  }

  void Swallow(const Ref<Dragger>& food) {
    Play(chompCartoonEatSFX);
    food->Deactivate();
    food->Hide();
  }

  void DogEatsBowl() {
    Play(chompCartoonEatSFX);
    dogBowlDragger->Deactivate();
    Move(dogBowlDragger, dogBowlEatRef, 0.2f);
    dogAnimator->PlayAnimation("DogEat3");
    Complete();
  }
};

REGISTER_COMPONENT(Level12Stage1);

}  // namespace pondero

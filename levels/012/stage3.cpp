/*
 * Runs the stage as a chain of drops and taps, where each routine unlocks the next. The ball
 * dropped on the man ends up in his hand, a tap makes him throw it, the dog runs after it to the
 * man, and the cat then leaves the bowl to attack him. The flag catBusy records that last step and
 * decides whether a dog dropped at the bowl eats and wins or gets beaten. The mouse is a side show
 * that changes nothing in this chain.
 */
#include "levels/kit/gags.h"
#include "levels/kit/stage.h"

namespace pondero {

// The cat guards the bowl, until a game of fetch makes it jealous enough to go for the man.
class Level12Stage3 : public Stage {
  static constexpr auto kBall = "CustomTag1", kDog = "CustomTag2", kMouse = "CustomTag3";

  Ref<Character> catStandingAnimator, catLyingAnimator, catSittingAnimator;
  Ref<Character> dogStandingAnimator, dogAnimator, dog3Animator, manAnimator;
  Ref<Toucher> manToucher, mouseHoleToucher, catToucher;
  Ref<Object> mouse, mouseRef, ballHandRef, baseball, baseballThrowRef, ballDogCaughtRef;
  Ref<Object> dog, dogGoManRef, dogEatRef, cat, catFightRef, catDogFightRef;
  Ref<Dragger> ballDragger, dogDragger, mouseDragger;
  Ref<TriggerEmitter> manTE, bowlTE, catTE;
  Sound maleHeyFunnySFX, dogBarkPuppyHappySFX, angryCatSFX, swishSFX, scaredFunnyMaleSFX;
  Sound chompCartoonEatSFX, slideUpSFX, dogWhimperCrySFX, hamsterSqueakFunnySFX;
  Sound huhMaleSurprisedSFX;
  FIELDS(Stage, catStandingAnimator, catLyingAnimator, catSittingAnimator, dogStandingAnimator,
         dogAnimator, dog3Animator, manAnimator, manToucher, mouseHoleToucher, catToucher, mouse,
         mouseRef, ballHandRef, baseball, baseballThrowRef, ballDogCaughtRef, dog, dogGoManRef,
         dogEatRef, cat, catFightRef, catDogFightRef, ballDragger, dogDragger, mouseDragger, manTE,
         bowlTE, catTE, maleHeyFunnySFX, dogBarkPuppyHappySFX, angryCatSFX, swishSFX,
         scaredFunnyMaleSFX, chompCartoonEatSFX, slideUpSFX, dogWhimperCrySFX,
         hamsterSqueakFunnySFX, huhMaleSurprisedSFX)

  bool catBusy = false;
  // A second try while it hisses would punch it about where it swelled.
  Tween _hiss, _shrug;

  void Prepare() override { manAnimator->PlayAnimation("ManIdle"); }

  void Setup() override {
    // Let go where nothing takes them, these wag on their way home.
    for (const Ref<Dragger>& thing : {ballDragger, dogDragger, mouseDragger})
      RefuseWhenDroppedInVain(*this, thing);
    dog3Animator->PlayAnimation("Dog3Idle");
    // With nothing in his hand, the man only wonders what he is to play with.
    On(manToucher->onClick, [this] {
      // GrabTheBall swaps the baseball in, so its active state doubles as the sign that he holds
      // something to throw.
      if (baseball->IsActiveSelf()) {
        StartRoutine(ThrowBall());
      } else if (!_shrug.IsActive()) {
        Play(huhMaleSurprisedSFX);
        _shrug = Shake(manAnimator, 0.35f, {0.04f, 0}, {.vibrato = 20});
      }
    });
    // Shooed, the cat only hisses and keeps the bowl.
    On(catToucher->onPress, [this] { Hiss(); });
    On(mouseHoleToucher->onClick, [this] { AppearMouse(); });
    OnEnter(manTE, kBall, [this] { StartRoutine(GrabTheBall()); });
    // The flag is read at the moment of the drop, so the same gesture loses before the cat's
    // attack and wins after it.
    OnDraggedInto(bowlTE, kDog, [this] { StartRoutine(catBusy ? DogEats() : DogEatFail()); });
    // Neither a ball nor a mouse moves the cat off the bowl: it only hisses at them.
    OnDraggedInto(catTE, kBall, [this] { Hiss(); });
    OnDraggedInto(catTE, kMouse, [this] {
      Hiss();
      StartRoutine(MouseFlees());
    });
  }

  void Hiss() {
    // Press, ball and mouse all come through here, so this one guard keeps hisses from stacking
    // and silences the cat once it has left the bowl.
    if (catBusy || _hiss.IsActive()) return;
    Play(angryCatSFX);
    _hiss = PunchScale(catLyingAnimator, 0.15f, 0.4f);
  }

  Routine MouseFlees() {
    Play(hamsterSqueakFunnySFX);
    mouseDragger->CancelDrag();
    mouseDragger->Deactivate();
    // Not awaited: the move runs beside the shrinking, and as both take 0.25 s, waiting for the
    // second covers the first.
    Move(mouse, mouseHoleToucher, 0.25f);
    co_await ScaleTo(mouse, 0, 0.25f);
    // Hidden again, the mouse passes the check in AppearMouse, so another tap on the hole can
    // bring it back.
    mouse->Hide();
    mouseDragger->Activate();
  }

  Routine GrabTheBall() {
    manTE->Deactivate();
    ballDragger->Deactivate();
    // Reparented first, so that the local zero it moves to is the hand.
    ballDragger->SetParent(ballHandRef);
    co_await LocalMove(ballDragger, Vec2{}, 0.2f);
    ReplaceWith(ballDragger, baseball);
  }

  Routine ThrowBall() {
    // Off from the first moment, or a second tap would start another throw while the ball is in
    // the air.
    manToucher->Deactivate();
    Play(maleHeyFunnySFX);
    manAnimator->Child(0)->Get<Animator>()->SetEnabled(true);
    manAnimator->PlayAnimation("ManThrow");
    co_await Delay(0.3f);
    Play(swishSFX);
    baseball->SetParent(baseballThrowRef);
    LocalMove(baseball, Vec2{}, 0.3f);
    // Counted from the start of the 0.3 s flight, so the ball lies still for about 0.4 s before
    // the dog's routine starts.
    co_await Delay(0.7f);
    StartRoutine(DogCatchesTheBall());
    // The dog's routine is not awaited. It needs 0.3 + 0.6 = 0.9 s to reach the man, so the cat
    // stirs just after it arrives.
    co_await Delay(1);
    StartRoutine(CatInvolves());
  }

  Routine DogCatchesTheBall() {
    dogDragger->Deactivate();
    co_await Delay(0.3f);
    Play(dogBarkPuppyHappySFX);
    baseball->SetParent(ballDogCaughtRef);
    baseball->SetLocalPosition({});
    baseball->Get<Sprite>()->order = 25;
    ReplaceWith(dogAnimator, dog3Animator);
    dog3Animator->PlayAnimation("Dog3Walk");
    co_await MoveAndRotate(dog, dogGoManRef, 0.6f);
    // Home is now beside the man, so a dog let go in vain returns there and not to where it stood
    // at first.
    dogDragger->UpdateAutoResetPosition();
    baseball->Hide();
    ReplaceWith(dog3Animator, dogStandingAnimator);
    manAnimator->PlayAnimation("ManPets");
  }

  Routine CatInvolves() {
    ReplaceWith(catLyingAnimator, catSittingAnimator);
    Play(angryCatSFX);
    co_await Delay(2);
    Play(swishSFX);
    MoveAndRotate(cat, catFightRef, 0.2f);
    Play(scaredFunnyMaleSFX);
    manAnimator->PlayAnimation("ManGotAttack");
    // The dog has been locked since it ran for the ball. It is freed in the same step that sets
    // catBusy, with no wait between, so a dog picked up from here on finds the bowl unguarded.
    dogDragger->Activate();
    catBusy = true;
    ReplaceWith(catSittingAnimator, catStandingAnimator);
  }

  void AppearMouse() {
    // A mouse that is already out ignores further taps on the hole.
    if (mouse->IsActiveSelf()) return;
    Play(slideUpSFX);
    mouse->Show();
    // Home is recorded once the move has ended; taken earlier, it would be a point on the way out
    // of the hole.
    Move(mouse, mouseRef, 0.15f).OnComplete([this] { mouseDragger->UpdateAutoResetPosition(); });
    ScaleTo(mouse, mouseRef, 0.15f);
  }

  Routine DogEats() {
    dogDragger->Deactivate();
    co_await Move(dog, dogEatRef, 0.2f);
    Play(chompCartoonEatSFX);
    // The standing dog is the one on show here, because catBusy is set only after
    // DogCatchesTheBall has swapped it in.
    ReplaceWith(dogStandingAnimator, dogAnimator);
    dogAnimator->PlayAnimation("DogEat3");
    Complete(0.5f);
  }

  Routine DogEatFail() {
    dogDragger->Deactivate();
    // The mistake is declared up front with 1.3 s to play out: the two moves take 0.4 s of it, and
    // the rest shows the dizzy dog.
    Mistake(0, 1.3f);
    co_await Move(dog, dogEatRef, 0.2f);
    co_await MoveAndRotate(cat, catDogFightRef, 0.2f);
    Play(angryCatSFX);
    Play(dogWhimperCrySFX);
    ReplaceWith(catLyingAnimator, catStandingAnimator);
    dogAnimator->PlayAnimation("DogDizzy");
  }
};

REGISTER_COMPONENT(Level12Stage3);

}  // namespace pondero

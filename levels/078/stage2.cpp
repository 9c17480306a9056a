/*
 * Runs a scene with two ordered drags and one forbidden touch, wired in Setup as callbacks on
 * triggers and draggers. Two flags carry the progress: the food bag entering the bowl's trigger
 * sets the first, and the giraffe's trigger reads it to choose between ringing and the mistake.
 * Both choices meet in WalkToBowl, whose argument picks the ending once the walking tween is done.
 * Grabbing the cat bypasses the flags and fails at once.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The cat sleeps on the diary and will not be moved by hand. Fill its bowl, then ring the
// giraffe's bell, and it goes to eat. The bell before the food sends it at the woman instead.
class Level78Stage2 : public Stage {
  Ref<Dragger> catFoodDragger, giraffeToyDragger, catDragger;
  Ref<TriggerEmitter> foodBowlTriggerEmitter, giraffeToyTriggerEmitter;
  Ref<Object> emptyFoodBowl, fullFoodBowl, diaryOpen, diaryDamaged;
  Ref<Object> catOnDiary;
  Ref<Character> angryCatOnDiary, catWalking, catOnBowl, attackingCatAtBowl;
  Ref<Character> catAnimator, characterAnimator;
  Ref<Object> catWalkTarget, characterHeadPosition;
  float catWalkDuration = 1.5f, catJumpDuration = 1;
  Sound catAngrySFX, foodFillSFX, bellShakeSFX, catExcitedSFX, catEatSFX;
  FIELDS(Stage, catFoodDragger, giraffeToyDragger, catDragger, foodBowlTriggerEmitter,
         giraffeToyTriggerEmitter, emptyFoodBowl, fullFoodBowl, diaryOpen, diaryDamaged, catOnDiary,
         angryCatOnDiary, catWalking, catOnBowl, attackingCatAtBowl, catAnimator, characterAnimator,
         catWalkTarget, characterHeadPosition, catWalkDuration, catJumpDuration, catAngrySFX,
         foodFillSFX, bellShakeSFX, catExcitedSFX, catEatSFX)

  bool _foodBowlFilled = false, _giraffeShaken = false;
  Vec3 _catFoodOriginalPosition, _giraffeOriginalPosition;

  void Prepare() override {
    // Read before dragging is enabled, since these are the places that the bag and the toy glide
    // back to after use.
    _catFoodOriginalPosition = catFoodDragger->Position();
    _giraffeOriginalPosition = giraffeToyDragger->Position();
    catFoodDragger->Activate();
    giraffeToyDragger->Activate();
    catDragger->Activate();
  }

  void Setup() override {
    On(foodBowlTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == catFoodDragger->GetObject() && !_foodBowlFilled) FillBowl();
    });
    On(giraffeToyTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      // This test comes first so that another object, such as the food bag brushing the giraffe's
      // trigger while the bowl is empty, is ignored rather than counted as a bell rung too early.
      if (other->GetObject() != giraffeToyDragger->GetObject() || _giraffeShaken) return;
      if (!_foodBowlFilled) return ToyBeforeFood();
      _giraffeShaken = true;
      giraffeToyDragger->CancelDrag(false);
      RingTheBell();
    });
    On(catDragger->onDragStarted, [this] { TriggerMistakeCatTouched(); });
  }

  void FillBowl() {
    // Set at once, not when the full bowl appears 0.3 seconds later, so a second entry cannot
    // start another pour and a bell rung during the pour already finds the bowl filled.
    _foodBowlFilled = true;
    catFoodDragger->CancelDrag(false);
    const auto bag = catFoodDragger->GetObject();
    RegisterTween(Sequence()
                      .Append(Rotate(bag, bag->Angles() + Vec3(0, 0, 45), 0.3f))
                      .Call([this] {
                        Play(foodFillSFX);
                        ReplaceWith(emptyFoodBowl, fullFoodBowl);
                      })
                      .Append(Move(bag, _catFoodOriginalPosition, 0.5f))
                      .Join(Rotate(bag, Vec3(), 0.5f))
                      .OnComplete([this] { catFoodDragger->Deactivate(); }));
  }

  // Rung with the bowl full, the stage is decided: nothing more is taken while the cat goes.
  void RingTheBell() {
    DisableInputs();
    Play(bellShakeSFX);
    const auto toy = giraffeToyDragger->GetObject();
    const Vec3 rest = toy->Angles(), tilt(0, 0, 15);
    auto ring = Sequence();
    // Five swings of 0.1 seconds: from a rest angle of 0 about z the toy goes to 15, -15, 15, -15
    // and 0. With the 0.5 second return, the cat sets off one second after the bell.
    for (const Vec3 angles : {rest + tilt, rest - tilt, rest + tilt, rest - tilt, rest})
      ring.Append(Rotate(toy, angles, 0.1f).SetEase(Ease::InOutQuad));
    RegisterTween(ring.Append(Move(toy, _giraffeOriginalPosition, 0.5f))
                      .Join(Rotate(toy, Vec3(), 0.5f))
                      .OnComplete([this] { WalkToBowl(true); }));
  }

  // Off the diary and over to the bowl; eager, it slips on the way.
  void WalkToBowl(bool fed) {
    DisableInputs();
    catOnDiary->Hide();
    // The walking cat is a separate object, so it is put where the sleeping one lay before it is
    // shown.
    catWalking->SetPosition(catOnDiary->Position());
    catWalking->SetAngles(fed ? catOnDiary->Angles() : Vec3(0, 180, 0));
    catWalking->Show();
    if (fed) {
      Play(catExcitedSFX);
      catWalking->PlayAnimation("CatSlips");
      catWalking->SetAngles(Vec3(0, 180, 0));
    }
    RegisterTween(
        Move(catWalking, catWalkTarget->Position(), catWalkDuration).OnComplete([this, fed] {
          catWalking->Hide();
          fed ? Eat() : Pounce();
        }));
  }

  void Eat() {
    catOnBowl->SetPosition(catWalkTarget->Position());
    catOnBowl->Show();
    Play(catEatSFX);
    catOnBowl->PlayAnimation("CatLickingPaw");
    Complete(0.5f);
  }

  // An empty bowl: the cat leaps at the woman's head.
  void Pounce() {
    attackingCatAtBowl->SetPosition(catWalkTarget->Position());
    attackingCatAtBowl->Show();
    attackingCatAtBowl->PlayAnimation("CatJump");
    // The target is read once, as the leap starts. With the default durations the walk takes 1.5
    // seconds and the leap 1, so the mistake comes 2.5 seconds after the early bell.
    RegisterTween(Move(attackingCatAtBowl, characterHeadPosition->Position(), catJumpDuration)
                      .OnComplete([this] {
                        characterAnimator->PlayAnimation("WomanPencilScared");
                        Mistake(1, 1);
                      }));
  }

  void StopEverything() {
    // _giraffeShaken stays false when the toy comes too early, so switching off the triggers is
    // what keeps a second entry from starting another walk.
    foodBowlTriggerEmitter->Deactivate();
    giraffeToyTriggerEmitter->Deactivate();
    catDragger->Deactivate();
    DisableInputs();
  }

  void TriggerMistakeCatTouched() {
    StopEverything();
    catDragger->CancelDrag(false);
    Play(catAngrySFX);
    catOnDiary->Hide();
    angryCatOnDiary->Show();
    angryCatOnDiary->PlayAnimation("CatAngry");
    ReplaceWith(diaryOpen, diaryDamaged);
    Mistake(1, 1);
  }

  void ToyBeforeFood() {
    StopEverything();
    giraffeToyDragger->CancelDrag(false);
    catAnimator->PlayAnimation("CatLook");
    WalkToBowl(false);
  }
};

REGISTER_COMPONENT(Level78Stage2);

}  // namespace pondero

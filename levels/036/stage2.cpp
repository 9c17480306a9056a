#include "levels/036/dinner_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// He wants pink sauce: red and white, stirred on the spare plate and served with the spoon.
class Level36Stage2 : public Level36DinnerStage {
  Ref<TriggerEmitter> secondPlate, mouth;
  Ref<Dragger> spoonDragger;
  Ref<Sprite> sauceOnSpoon, sauceOnPasta, secondKetchupSplash, secondMayoSplash, mixedSauceSplash;
  Ref<Object> secondSaucePourPosition, spoonTip, forkMixPosition;
  Sound squirtKetchupMayoSFX, smearStickySFX, bearHappySFX;
  FIELDS(Level36DinnerStage, secondPlate, mouth, spoonDragger, sauceOnSpoon, sauceOnPasta,
         secondKetchupSplash, secondMayoSplash, mixedSauceSplash, secondSaucePourPosition, spoonTip,
         forkMixPosition, squirtKetchupMayoSFX, smearStickySFX, bearHappySFX)

  bool isForkFilled = false, isMixed = false, isSpoonFilled = false;
  bool isKetchupUsed = false, isMayoUsed = false, isStirring = false;

  bool canMixSauces() const { return isKetchupUsed && isMayoUsed; }

  void Prepare() override { man->PlayAnimation("ZururIdle"); }

  void Setup() override {
    OnForkIn(plate, [this] { TakeOrPutBack(); });
    OnForkIn(secondPlate, [this] { StirIfReady(); });
    // Both plates are off while a sauce pours: the fork let go on the spare plate then waits where
    // it lies and stirs once the pour is done, or goes home if there is nothing to stir.
    TakeDropWhenReady(
        *this, forkDragger,
        [this] { return secondPlate->Get<Collider>()->IsTouching(forkTip->Get<Collider>()); },
        [this] { return secondPlate->IsActive(); },
        [this] {
          if (!StirIfReady() && !isStirring) forkDragger->ResetPosition();
        });
    OnForkIn(mouth, [this] {
      if (!isForkFilled) return;
      mouth->Deactivate();
      ForkToMouth(mouth, Return::WhileRighting);
    });
    On(plate->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (IsDraggedSpoon(other) && isSpoonFilled && !isForkFilled) FilledSpoonToPlate();
    });
    // Before the pink is stirred there is nothing on the spare plate for the spoon: it wags.
    On(secondPlate->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!IsDraggedSpoon(other) || isSpoonFilled) return;
      isMixed ? FillSpoon() : void(Refuse(spoonDragger));
    });
    OnSauceOverPlate([this](auto bottle, auto splash) {
      Squirt(bottle, splash, saucePourPosition, [this] { man->PlayAnimation("ZururAngry"); });
    });
    PourOnceOnSecondPlate(ketchupDragger, secondKetchupSplash, isKetchupUsed);
    PourOnceOnSecondPlate(mayoDragger, secondMayoSplash, isMayoUsed);
  }

  bool StirIfReady() {
    if (!canMixSauces() || isMixed || isStirring || isForkFilled) return false;
    MixSauces();
    return true;
  }

  bool IsDraggedSpoon(const Ref<Collider>& other) const {
    return other->GetObject() == spoonTip && spoonDragger->IsDragging();
  }

  void PourOnceOnSecondPlate(Ref<Dragger> bottle, Ref<Sprite> splash, bool& used) {
    On(bottle->onDragEnded, [=, this, &used] {
      if (used || !IsDraggerOverTrigger(bottle, secondPlate)) return;
      used = true;
      Squirt(bottle, splash, secondSaucePourPosition, [] {});
    });
    On(bottle->onPositionReset, [this] {
      plate->Activate();
      secondPlate->Activate();
    });
  }

  void Squirt(Ref<Dragger> bottle, Ref<Sprite> splash, Ref<Object> place,
              Tween::Callback onPoured) {
    plate->Deactivate();
    secondPlate->Deactivate();
    Play(squirtKetchupMayoSFX);
    PourSauce(bottle, splash, place, Return::WhileRighting, std::move(onPoured));
  }

  void TakeOrPutBack() {
    isForkFilled = !isForkFilled;
    if (isForkFilled) mouth->Deactivate();
    DipFork(0.25f, [this] {
      plate->Child(0)->SetActive(!isForkFilled);
      pastaOnFork->SetActive(isForkFilled);
      mouth->Activate();
    });
  }

  void MixSauces() {
    isStirring = true;
    forkDragger->CancelDrag();
    Play(forkClankSFX);
    const Vec3 stirred = forkMixPosition->Position() + Vec3{0.1f, -0.06f};
    Sequence()
        .Append(Move(forkDragger, forkMixPosition, 0.5f))
        .Call([this] {
          Fade(mixedSauceSplash, 1, 0.5f);
          Fade(secondKetchupSplash, 0, 0.5f);
          Fade(secondMayoSplash, 0, 0.5f);
          isMixed = true;
        })
        .Append(Move(forkDragger, stirred, 0.15f).SetLoops(6, LoopType::Yoyo))
        .Call([this] {
          isStirring = false;
          forkDragger->ResetPosition();
        });
  }

  void FillSpoon() {
    isSpoonFilled = true;
    Fade(sauceOnSpoon, 1, 0.25f);
    Rotate(spoonDragger, 30, 0.25f).SetLoops(2, LoopType::Yoyo);
  }

  void FilledSpoonToPlate() {
    plate->Deactivate();
    spoonDragger->CancelDrag();
    Sequence()
        .Append(Move(spoonDragger, plate->Position() + Vec3{0.25f, 0.5f}, 0.5f))
        .Append(Rotate(spoonDragger, 30, 0.5f).SetLoops(2, LoopType::Yoyo))
        .Call([this] {
          man->PlayAnimation("ZururHungry");
          Fade(sauceOnSpoon, 0, 0.5f);
          Fade(sauceOnPasta, 1, 0.5f);
          Play(smearStickySFX);
          Play(bearHappySFX);
          isSpoonFilled = false;
          spoonDragger->ResetPosition();
        });
    // The table is full of what made the sauce, and his face and wish fill the middle and the
    // right: the tick goes up to the left, over the tip of his ear.
    Complete(1.5f, Vec2(-1.75f, 1.65f));
  }
};

REGISTER_COMPONENT(Level36Stage2);

}  // namespace pondero

#include "levels/kit/gags.h"
#include "levels/kit/over_flags.h"

namespace pondero {

// The cat wants a sniff of the coffee first; then the coffee goes to the woman, then the pen, and
// only then the diary opens. Out of turn, the cat leaps and the coffee spills.
class Level78Stage1 : public Stage {
  Ref<Dragger> coffeeDragger, penDragger;
  Ref<Object> fullCoffeeCup, emptyCoffeeCup;
  Ref<Toucher> diaryToucher;
  Ref<Object> diaryClosed, diaryOpen;
  Ref<TriggerEmitter> catTriggerEmitter, characterTriggerEmitter;
  Ref<Object> coffeeToCharacterTarget, penToCharacterTarget;
  Ref<Object> coffeeFallGroundTarget, coffeeFallDiaryTarget;
  Ref<Object> spilledCoffeeOnCharacter, spilledCoffeeOnDiary;
  Ref<Character> characterAnimator, catAnimator;
  OptionalRef<Character> sadCatAnimator;
  Ref<Object> normalCat;
  OptionalRef<Character> attackingCat, angryCat;
  OptionalRef<Object> characterPosition;
  Ref<Toucher> catToucher;
  float snapDuration = 0.3f, coffeeFallDuration = 1, catJumpDuration = 1;
  Sound catDropCoffeeSFX, coffeeToCatSFX, womanDrinkSFX, catAttackSFX, coffeeSpillSFX;
  Sound penToWomanSFX, diaryOpenSFX, catPurrSFX;
  FIELDS(Stage, coffeeDragger, penDragger, fullCoffeeCup, emptyCoffeeCup, diaryToucher, diaryClosed,
         diaryOpen, catTriggerEmitter, characterTriggerEmitter, coffeeToCharacterTarget,
         penToCharacterTarget, coffeeFallGroundTarget, coffeeFallDiaryTarget,
         spilledCoffeeOnCharacter, spilledCoffeeOnDiary, characterAnimator, catAnimator,
         sadCatAnimator, normalCat, attackingCat, angryCat, characterPosition, catToucher,
         snapDuration, coffeeFallDuration, catJumpDuration, catDropCoffeeSFX, coffeeToCatSFX,
         womanDrinkSFX, catAttackSFX, coffeeSpillSFX, penToWomanSFX, diaryOpenSFX, catPurrSFX)

  bool _coffeeDraggedToCat = false, _coffeeDraggedToCharacter = false;
  bool _penDraggedToCharacter = false, _isSequenceComplete = false;
  // The mug is at her lips: her hand has no room for the pen yet.
  bool _isDrinking = false, _penOverHer = false;
  Vec3 _coffeeOriginalPosition;
  Ref<Object> _coffeeOriginalParent;

  Ref<Object> Cup() const { return coffeeDragger->GetObject(); }
  Ref<Object> Pen() const { return penDragger->GetObject(); }

  void Prepare() override {
    _coffeeOriginalPosition = Cup()->Position();
    _coffeeOriginalParent = Cup()->Parent();
  }

  void Setup() override {
    On(catTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == Cup() && !_coffeeDraggedToCat) ShowTheCat();
    });
    On(characterTriggerEmitter->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->GetObject() == Cup()) CoffeeToHer();
      if (other->GetObject() == Pen()) PenToHer();
    });
    On(diaryToucher->onClick, [this] { OpenDiary(); });
    // Let go on her while she drinks, the pen waits there until she has put the mug down; held on
    // her until then and let go, it is taken as if brought then.
    TrackOver(*this, characterTriggerEmitter, ColliderOf(penDragger), _penOverHer);
    TakeDropWhenReady(
        *this, penDragger, [this] { return _penOverHer; }, [this] { return !_isDrinking; },
        [this] {
          if (_coffeeDraggedToCharacter) PenToHer();
        });
    // Stroked, the cat only purrs and keeps its eyes on the mug.
    StirWhenPressed(*this, catToucher, catPurrSFX,
                    [this] { return PunchScale(normalCat, 0.08f, 0.4f); });
    if (sadCatAnimator) sadCatAnimator->Hide();
    catAnimator->Show();
  }

  void ShowTheCat() {
    _coffeeDraggedToCat = true;
    Play(coffeeToCatSFX);
    if (sadCatAnimator) {
      sadCatAnimator->Show();
      catAnimator->Hide();
      sadCatAnimator->PlayAnimation("CatSad");
    } else {
      catAnimator->PlayAnimation("CatSad");
    }
  }

  void CoffeeToHer() {
    if (!_coffeeDraggedToCat) return SpillOnHer();
    if (_coffeeDraggedToCharacter) return;
    _coffeeDraggedToCharacter = true;
    _isDrinking = true;
    coffeeDragger->CancelDrag(false);
    Cup()->SetParent(coffeeToCharacterTarget);
    Cup()->SetLocalPosition(Vec3());
    Cup()->SetLocalAngles(Vec3());
    const float length = characterAnimator->PlayAnimationAndGetLength("WomanDrinks");
    Play(womanDrinkSFX);
    RegisterRoutine(WaitAndDo(length * 0.7f, [this] {
      ReplaceWith(fullCoffeeCup, emptyCoffeeCup);
      Cup()->SetParent(_coffeeOriginalParent);
      RegisterTween(Move(Cup(), _coffeeOriginalPosition, snapDuration));
      RegisterTween(Rotate(Cup(), Vec3(), snapDuration));
    }));
    RegisterRoutine(WaitAndDo(length, [this] {
      _isDrinking = false;
      characterAnimator->PlayAnimation("WomanIdle");
    }));
    coffeeDragger->Deactivate();
  }

  void PenToHer() {
    if (!_coffeeDraggedToCharacter) return SpillOnDiary(true);
    if (_penDraggedToCharacter || _isDrinking) return;
    _penDraggedToCharacter = true;
    Play(penToWomanSFX);
    penDragger->CancelDrag(false);
    Pen()->SetParent(penToCharacterTarget);
    Pen()->SetLocalPosition(Vec3());
    Pen()->SetLocalAngles(Vec3());
    characterAnimator->PlayAnimation("WomanPencil");
    penDragger->Deactivate();
  }

  void OpenDiary() {
    if (!_penDraggedToCharacter) return SpillOnDiary(false);
    if (_isSequenceComplete) return;
    _isSequenceComplete = true;
    DisableInputs();
    characterAnimator->PlayAnimation("WomanPencil");
    Play(diaryOpenSFX);
    ReplaceWith(diaryClosed, diaryOpen);
    Complete(0.5f);
  }

  void StopEverything() {
    catTriggerEmitter->Deactivate();
    characterTriggerEmitter->Deactivate();
    diaryToucher->Deactivate();
    DisableInputs();
    coffeeDragger->CancelDrag(false);
  }

  // The coffee given before the cat had its sniff: the cat leaps at her and knocks it over her.
  void SpillOnHer() {
    StopEverything();
    CatJump();
    CoffeeFall(coffeeFallGroundTarget, spilledCoffeeOnCharacter);
  }

  // The pen, or the diary, before the coffee: the cat lashes out and the cup falls on the diary.
  void SpillOnDiary(bool scaresHer) {
    StopEverything();
    if (scaresHer) characterAnimator->PlayAnimation("WomanPencilScared");
    CatAttack();
    CoffeeFall(coffeeFallDiaryTarget, spilledCoffeeOnDiary);
  }

  void CatJump() {
    Play(catDropCoffeeSFX);
    normalCat->Hide();
    if (!attackingCat) return;
    attackingCat->SetPosition(normalCat->Position());
    attackingCat->Show();
    attackingCat->PlayAnimation("CatJump");
    const Vec3 landing =
        (characterPosition ? Ref<Object>(characterPosition) : characterAnimator->GetObject())
            ->Position();
    RegisterTween(Move(attackingCat, landing, catJumpDuration).OnComplete([this] {
      characterAnimator->PlayAnimation("WomanCoffeeStain");
    }));
  }

  void CatAttack() {
    Play(catAttackSFX);
    normalCat->Hide();
    if (!angryCat) return;
    angryCat->Show();
    if (sadCatAnimator) sadCatAnimator->Hide();
    angryCat->PlayAnimation("CatAttack");
  }

  void CoffeeFall(Ref<Object> target, Ref<Object> stain) {
    const auto cup = Cup();
    RegisterTween(
        Sequence()
            .Append(Move(cup, target->Position(), coffeeFallDuration).SetEase(Ease::InQuad))
            .Join(Rotate(cup, cup->Angles() + Vec3(0, 0, 180), coffeeFallDuration)
                      .SetEase(Ease::InQuad))
            .OnComplete([this, stain] {
              Play(coffeeSpillSFX);
              Cup()->SetParent(_coffeeOriginalParent);
              fullCoffeeCup->Hide();
              emptyCoffeeCup->Show();
              stain->Show();
              coffeeDragger->Activate();
              Mistake(1, 1);
            }));
  }
};

REGISTER_COMPONENT(Level78Stage1);

}  // namespace pondero

#include "levels/kit/stage.h"

namespace pondero {

// The cat eats only chicken, so it must first think "chicken": the word from the question does it.
class Level44Stage2 : public Stage {
  static constexpr auto kFish = "CustomTag2";

  Ref<Character> _catAnim, _zururAnim;
  Ref<TriggerEmitter> _cat, _zurur;
  Ref<Snapper> _chickenWord;
  Ref<Object> _catMouth;
  Sound levelStartSFX, popSFX, catEatSFX;
  FIELDS(Stage, _catAnim, _zururAnim, _cat, _zurur, _chickenWord, _catMouth, levelStartSFX, popSFX,
         catEatSFX)

  bool _canEat = false;

  void Prepare() override {
    _zururAnim->PlayAnimation("ZururHungry");
    _catAnim->PlayAnimation("CatIdle");
  }

  void Setup() override {
    Play(levelStartSFX);
    // The word goes into the cat's thought bubble.
    On(_chickenWord->onSnapped, [this] {
      _canEat = true;
      Play(popSFX);
    });
    On(_cat->onTriggerEnter2D, [this](Ref<Collider> other) {
      auto thing = other->GetObject();
      if (other->HasTag(kFish) && _canEat) {
        _cat->Deactivate();
        _catAnim->PlayAnimation("CatEats");
        thing->SetParent(_catMouth);
        ScaleTo(thing, 0, 0.5f);
        LocalMove(thing, Vec3{}, 0.2f);
        Play(catEatSFX);
        Complete(1);
      } else if (other->HasTag(kFish)) {
        _cat->Deactivate();
        Mistake(2, 1);
      }
    });
    OnEnter(_zurur, kFish, [this] {
      _zurur->Deactivate();
      Mistake(1, 1);
    });
  }
};

REGISTER_COMPONENT(Level44Stage2);

}  // namespace pondero

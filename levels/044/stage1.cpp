/*
 * Reacts to tagged objects entering four triggers. The fork on the plate gets the cake cut, a
 * slice in the glass fills it, and the filled glass brought to Zurur wins. The fish is a mistake
 * at Zurur, at the cat and in the glass, while the slice is one only at the first two.
 */
#include "levels/kit/stage.h"

namespace pondero {

// Zurur's tooth hurts: the cake goes down only as a shake. The fish is nobody's dinner.
class Level44Stage1 : public Stage {
  static constexpr auto kFork = "CustomTag1", kFish = "CustomTag2", kSlice = "CustomTag3";
  static constexpr auto kFilledGlass = "CustomTag4";

  Ref<Character> _zururAnim, _catAnim;
  Ref<TriggerEmitter> _plate, _zurur, _glass, _cat;
  Ref<Object> _cake, _cutCake, _animatedFork, _filledGlass, _glassInHand;
  Sound levelStartSFX, catEatSFX, forkClinksSFX, cakeSplashSFX;
  FIELDS(Stage, _zururAnim, _catAnim, _plate, _zurur, _glass, _cat, _cake, _cutCake, _animatedFork,
         _filledGlass, _glassInHand, levelStartSFX, catEatSFX, forkClinksSFX, cakeSplashSFX)

  bool _isFilled = false;

  void Prepare() override {
    _zururAnim->PlayAnimation("ZururHungry");
    _catAnim->PlayAnimation("CatIdle");
  }

  void Setup() override {
    Play(levelStartSFX);
    OnEnter(_plate, kFork, [this](Ref<Collider> fork) {
      Play(forkClinksSFX);
      // The dragged fork gives way to an animated one, which has a second to work before the whole
      // cake is swapped for the cut one.
      ReplaceWith(fork->GetObject(), _animatedFork);
      WaitAndDo(1, [this] { ReplaceWith(_cake, _cutCake); });
    });
    On(_zurur->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kFish) || other->HasTag(kSlice)) {
        // Shut before the mistake is counted, so a second contact cannot count it again.
        _zurur->Deactivate();
        Mistake(1, 1);
      } else if (other->HasTag(kFilledGlass) && _isFilled) {
        ReplaceWith(other->GetObject(), _glassInHand);
        _zururAnim->PlayAnimation("ZururDrinking");
        Complete(1);
      }
    });
    On(_cat->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (!other->HasTag(kFish) && !other->HasTag(kSlice)) return;
      // The cat reacts once. What it was given is hidden, as if eaten, before its animation
      // starts.
      _cat->Deactivate();
      other->GetObject()->Hide();
      _catAnim->PlayAnimation("CatEats");
      Mistake(2, 1);
    });
    On(_cat->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kFish) || other->HasTag(kSlice)) Play(catEatSFX);
    });
    On(_glass->onTriggerEnter2D, [this](Ref<Collider> other) {
      if (other->HasTag(kFish)) {
        Mistake(3, 0);
      } else if (other->HasTag(kSlice)) {
        other->GetObject()->Hide();
        // The filled glass takes the empty one's place, so that only one is left on the table
        // once Zurur has it.
        _glass->GetObject()->Get<Sprite>()->SetEnabled(false);
        _filledGlass->Show();
        // Opens the winning branch in Zurur's trigger.
        _isFilled = true;
        Play(cakeSplashSFX);
      }
    });
  }
};

REGISTER_COMPONENT(Level44Stage1);

}  // namespace pondero

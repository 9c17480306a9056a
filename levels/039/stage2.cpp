#include "levels/kit/gags.h"

namespace pondero {

// Seven of the eight things belong in a milkshake, and it needs all seven.
class Level39Stage2 : public Stage {
  static constexpr auto kFish = "CustomTag8";
  static constexpr int kIngredients = 7;
  // What is left on the shelves tells what the milkshake still lacks: the cross keeps to the bare
  // front of the counter.
  static constexpr Vec2 kCrossOnCounter{-0.9f, -2.68f};

  Ref<Character> _girl;
  Ref<Toucher> _girlToucher;
  Ref<TriggerEmitter> _blender;
  Ref<Toucher> _blenderToucher;
  Ref<Object> _blending, _blended, _allIngredients, _onBtn, _offBtn, _lid;
  Ref<Object> _banana, _apple, _chocolate, _honey, _sugar, _milk, _grapes;
  List<Ref<Dragger>> _pantry;
  Sound ingredientPopSFX, blenderWhirrSFX, littleGirlMockLaughSFX;
  FIELDS(Stage, _girl, _girlToucher, _blender, _blenderToucher, _blending, _blended,
         _allIngredients, _onBtn, _offBtn, _lid, _banana, _apple, _chocolate, _honey, _sugar, _milk,
         _grapes, _pantry, ingredientPopSFX, blenderWhirrSFX, littleGirlMockLaughSFX)

  int _count = 0;

  void Prepare() override { _girl->PlayAnimation("TessaMcZibboIdle"); }

  void Setup() override {
    // Tapped, the cook only giggles: the cooking is the player's to do.
    StirWhenPressed(
        *this, _girlToucher, littleGirlMockLaughSFX,
        [this] { return ShakeRotation(_girl, 0.4f, 4, {.vibrato = 8}); },
        [this] { return IsPlaying(); });
    int tag = 0;  // CustomTag1 to CustomTag7, in this order
    for (auto inJug : {_banana, _apple, _chocolate, _honey, _sugar, _milk, _grapes}) {
      OnDraggedInto(_blender, "CustomTag" + std::to_string(++tag), [this, inJug](auto ingredient) {
        ReplaceWith(ingredient, inJug);
        Play(ingredientPopSFX);
        ++_count;
      });
    }
    OnDraggedInto(_blender, kFish, [this](Ref<Collider> fish) {
      fish->Get<Dragger>()->CancelDrag(true);
      _girl->PlayAnimation("TessaMcZibboUpset");
      Mistake(1, 0, kCrossOnCounter);
    });
    for (auto thing : _pantry) RefuseWhenDroppedInVain(*this, thing);
    On(_blenderToucher->onClick, [this] { StartRoutine(Blend()); });
  }

  Routine Blend() {
    _blenderToucher->Deactivate();
    _blender->Deactivate();
    Play(blenderWhirrSFX);
    _lid->Show();
    ReplaceWith(_offBtn, _onBtn);
    co_await Delay(1);
    if (_count != kIngredients) {
      _girl->PlayAnimation("TessaMcZibboUpset");
      Mistake(1, 0, kCrossOnCounter);
      co_return;
    }
    ReplaceWith(_allIngredients, _blending);
    Complete(1);
    co_await Delay(1);
    ReplaceWith(_blending, _blended);
    ReplaceWith(_onBtn, _offBtn);
    _girl->PlayAnimation("TessaMcZibboHappy");
  }
};

REGISTER_COMPONENT(Level39Stage2);

}  // namespace pondero

/*
 * Collects three fruits through one shared handler and ends the stage when the last has landed. A
 * snap on the basket sets that fruit's flag and starts FadeAway, which reads the three flags to
 * tell whether this fruit was the last. Beside this, a trigger on the boy's container reports a
 * mistake when he is dragged into the puddle.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The fruit goes into the basket on his head, one by one. Walking him over to the fruit takes
// him through the puddle.
class Level47Stage1 : public Stage {
  static constexpr auto BOY_IDLE_ANIM_STATE = "BoyTrigger";
  static constexpr auto kBasket = "CustomTag1", kPuddle = "CustomTag2";

  Ref<Snapper> _appleSnapper, _bananaSnapper, _lemonSnapper;
  Ref<TriggerEmitter> _boyContainerTriggerEmitter;
  Ref<Character> _boyCharacterAnimatorController;
  OptionalRef<Object> _splash;
  Sound headItemDingSFX;
  FIELDS(Stage, _appleSnapper, _bananaSnapper, _lemonSnapper, _boyContainerTriggerEmitter,
         _boyCharacterAnimatorController, _splash, headItemDingSFX)

  bool _isAppleCollected = false, _isBananaCollected = false, _isLemonCollected = false;

  void Prepare() override { _boyCharacterAnimatorController->PlayAnimation(BOY_IDLE_ANIM_STATE); }

  void Setup() override {
    for (auto [fruit, flag] : {std::pair{_appleSnapper, &_isAppleCollected},
                               std::pair{_bananaSnapper, &_isBananaCollected},
                               std::pair{_lemonSnapper, &_isLemonCollected}}) {
      On(fruit->onSnapped, [this, fruit, flag](Ref<TriggerEmitter> place) {
        if (!place->HasTag(kBasket)) return;
        *flag = true;
        Play(headItemDingSFX);
        // The flag has to be set before this call, as FadeAway reads it: with apple and lemon in,
        // the banana's own flag makes the third.
        StartRoutine(FadeAway(fruit));
      });
    }
    const Ref<Dragger> boy = _boyContainerTriggerEmitter->GetInChildren<Dragger>();
    On(_boyContainerTriggerEmitter->onTriggerEnter2D, [this, boy](const Ref<Collider>& other) {
      // A puddle counts only during a drag; other colliders, or a touch while he stands still, are
      // ignored.
      if (!other->HasTag(kPuddle) || !boy->IsDragging()) return;
      if (_splash) _splash->Show();
      _boyCharacterAnimatorController->PlayAnimation("BoyWet");
      Mistake(1, 0);
      boy->Deactivate();
    });
  }

  Routine FadeAway(Ref<Snapper> fruit) {
    const Tween fade = Sequence()
                           .Append(Fade(fruit->Child(0)->Get<Sprite>(), 0, 1))
                           .Join(FadeAll(fruit->Child(1), 0, 1))
                           .OnComplete([fruit] { fruit->Hide(); });
    // The fade is built before this check, so each fruit gets one; only the last one's is awaited,
    // with inputs off, before Complete.
    if (!(_isAppleCollected && _isBananaCollected && _isLemonCollected)) co_return;
    DisableInputs();
    co_await fade;
    Complete(0);
  }
};

REGISTER_COMPONENT(Level47Stage1);

}  // namespace pondero

#include "levels/kit/gags.h"

namespace pondero {

// Three banknotes for three needs: food, clothes and a whole window.
class Level31Stage1 : public Stage {
  static constexpr auto kMoney = "CustomTag1";
  static constexpr Vec2 kClearWall{0.3f, 0.55f};

  Ref<Character> _man1BlackAnim, _poorMan, _cleanMan;
  // NOLINTNEXTLINE(bugprone-reserved-identifier): the name that the scene sets
  Ref<TriggerEmitter> _man1Black, _man2Blue, _cat, _window, _TV, _plate;
  Ref<Object> _runningCat, _fullPlate, _repairedWindow, _runTarget, _manRunTarget;
  List<Ref<Dragger>> _banknotes;
  Sound purchaseCashRegisterSFX, angryCatSFX, maleHappyLaughMockSFX;
  FIELDS(Stage, _man1BlackAnim, _poorMan, _cleanMan, _man1Black, _man2Blue, _cat, _window, _TV,
         _plate, _runningCat, _fullPlate, _repairedWindow, _runTarget, _manRunTarget, _banknotes,
         purchaseCashRegisterSFX, angryCatSFX, maleHappyLaughMockSFX)
  int _unspentMoney = 3;

  void Prepare() override {
    _man1BlackAnim->PlayAnimation("Man2Idle");
    _poorMan->PlayAnimation("ManIdle");
  }

  void Setup() override {
    for (auto banknote : _banknotes) RefuseWhenDroppedInVain(*this, banknote);
    OnDraggedInto(_plate, kMoney, [this](auto money) { Buy(money, _plate, _fullPlate); });
    OnDraggedInto(_man2Blue, kMoney, [this](auto money) {
      // He stays open to more: a second banknote for him is a second need met.
      Buy(money, _poorMan, _cleanMan);
      _cleanMan->PlayAnimation("Man3Happy");
    });
    OnDraggedInto(_window, kMoney, [this](auto money) {
      _window->Deactivate();
      Buy(money, _window->Child(1), _repairedWindow);
    });

    OnDraggedInto(_TV, kMoney, [this](auto money) {
      money->Hide();
      ScaleTo(_TV, 0.8f, 0.5f);
      Mistake(1, 1);
    });
    OnDraggedInto(_man1Black, kMoney, [this](auto money) {
      Play(maleHappyLaughMockSFX);
      _man1BlackAnim->PlayAnimation("Man2Run");
      LocalMove(_man1Black, _manRunTarget->LocalPosition(), 2);
      Lose(money, 2);
    });
    OnDraggedInto(_cat, kMoney, [this](auto money) {
      Play(angryCatSFX);
      ReplaceWith(_cat, _runningCat);
      LocalMoveX(_runningCat, _runTarget->LocalPosition().x, 2);
      Lose(money, 3);
    });
  }

  void Buy(Ref<Object> money, Ref<Object> before, Ref<Object> after) {
    Play(purchaseCashRegisterSFX);
    money->Hide();
    ReplaceWith(before, after);
    // The tick keeps to the bare wall, off the plate, the window and the man that were helped.
    if (--_unspentMoney == 0) Complete(1, kClearWall);
  }

  void Lose(Ref<Object> money, int mistakeNo) {
    money->Hide();
    for (auto target : {_man1Black, _man2Blue, _cat, _window, _TV}) target->Deactivate();
    Mistake(mistakeNo, 1.5f);
  }
};

REGISTER_COMPONENT(Level31Stage1);

}  // namespace pondero

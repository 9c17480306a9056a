#include "engine/text/world_text.h"
#include "levels/kit/gags.h"

namespace pondero {

// The doughnut is the zero that turns $10 into $100. After that, buy cheap and sell dear.
class Level31Stage2 : public Stage {
  static constexpr auto kZero = "CustomTag1", kFruit = "CustomTag2";
  static constexpr int kGoal = 160, kSalePrice = 70;

  Ref<Character> _blueMan, _seller1, _seller2;
  Ref<TriggerEmitter> _number, _sellingTable;
  List<Ref<Toucher>> _melons50, _melons70;
  List<Ref<Object>> _purchasedFruits, _customerFruits;
  List<Ref<Dragger>> _fruitDraggers;
  Ref<Dragger> _doughnut;
  Ref<WorldText> _totalAmounTxt, _animatedPlusText, _animatedMinusText;
  Sound levelStartSFX, slideUpSFX, purchaseCashRegisterSFX;
  FIELDS(Stage, _blueMan, _seller1, _seller2, _number, _sellingTable, _melons50, _melons70,
         _purchasedFruits, _customerFruits, _fruitDraggers, _doughnut, _totalAmounTxt,
         _animatedPlusText, _animatedMinusText, levelStartSFX, slideUpSFX, purchaseCashRegisterSFX)
  int _amount = 10, _purchasedCount = 0, _customerCount = 0;

  void Prepare() override {
    _blueMan->PlayAnimation("Man3Idle");
    _seller1->PlayAnimation("Man4Idle");
    _seller2->PlayAnimation("Man5Idle");
  }

  void Setup() override {
    Play(levelStartSFX);
    RefuseWhenDroppedInVain(*this, _doughnut);
    for (auto fruit : _fruitDraggers) RefuseWhenDroppedInVain(*this, fruit);
    OnDraggedInto(_number, kZero, [this](auto zero) {
      Play(slideUpSFX);
      zero->Hide();
      SetAmount(100);
    });
    for (auto melon : _melons50) On(melon->onClick, [this, melon] { Buy(melon, 50, 0); });
    for (auto melon : _melons70) On(melon->onClick, [this, melon] { Buy(melon, 70, 1); });
    OnDraggedInto(_sellingTable, kFruit, [this](auto fruit) { Sell(fruit); });
  }

  void Buy(Ref<Object> melon, int price, float mistakeDelay) {
    Float(_animatedMinusText, price, -1);
    if (_amount < price) return Mistake(1, mistakeDelay);
    Play(purchaseCashRegisterSFX);
    SetAmount(_amount - price);
    // He can never afford three at once, so one of the next two places is free.
    Ref<Object> fruit = TakeTurn(_customerFruits, _customerCount);
    if (fruit->IsActiveSelf()) fruit = TakeTurn(_customerFruits, _customerCount);
    ReplaceWith(melon, fruit);
  }

  void Sell(Ref<Object> fruit) {
    Play(purchaseCashRegisterSFX);
    ReplaceWith(fruit, TakeTurn(_purchasedFruits, _purchasedCount));
    const auto dragger = fruit->Get<Dragger>();
    dragger->SetLocalPosition(dragger->InitialPosition());  // for its next turn
    Float(_animatedPlusText, kSalePrice, 1);
    SetAmount(_amount + kSalePrice);
    if (_amount != kGoal) return;
    _blueMan->PlayAnimation("Man3Happy");
    // Every part of the market tells how the money grew but the dear stall, which he passed by:
    // the tick goes over its seller and its melons, between the purse and the stall's price.
    Complete(0, Vec2(1.35f, 0.74f));
  }

  static Ref<Object> TakeTurn(const List<Ref<Object>>& fruits, int& turn) {
    return fruits[std::exchange(turn, (turn + 1) % fruits.Count())];
  }

  void SetAmount(int amount) {
    _amount = amount;
    _totalAmounTxt->SetText("$" + std::to_string(amount));
  }

  void Float(Ref<WorldText> text, int amount, float toY) {
    KillTweens(text);
    text->SetText(std::to_string(amount));
    text->Show();
    text->SetAlpha(1);
    text->SetLocalPosition({});
    LocalMoveY(text, toY, 0.5f);
    Fade(text, 0, 0.5f).OnComplete([text] { text->Hide(); });
  }
};

REGISTER_COMPONENT(Level31Stage2);

}  // namespace pondero

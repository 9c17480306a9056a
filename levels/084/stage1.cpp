/*
 * Lets the player drop apples into the basket and judges them once five have settled. Each release
 * either takes the nearest free place or slides the apple back to where it first lay. The full
 * basket triggers the check, which shows the worms and, a second later, ends in a mistake if a
 * placed apple has one.
 */
#include "levels/084/basket_stage.h"

namespace pondero {

// Five good apples for the basket, but some hide a worm. Held up to the candle, an apple shows
// what is inside.
class Level84Stage1 : public Level84LooseApplesStage {
  OptionalRef<Dragger> candleDragger;
  FIELDS(Level84LooseApplesStage, candleDragger)

  void Prepare() override {
    PrepareApples();
    ClearSlots();
  }

  void Setup() override {
    FollowBasket([this](const Ref<Dragger>& apple) { return IndexOf(apple) >= 0; });
    for (const auto& apple : apples) {
      On(apple->onDragEnded, [this, apple] { OnAppleDragEnded(apple); });
      apple->Activate();
    }
    if (candleDragger) candleDragger->Activate();
  }

  void OnAppleDragEnded(const Ref<Dragger>& apple) {
    const bool inBasket = IsOverBasket(apple, _applesInBasket);
    // With all five places taken the slot is -1, so an apple let go over a full basket slides back
    // too.
    if (const int slot = inBasket ? FindNearestFreeSlot(apple->Position()) : -1; slot >= 0) {
      PlaceInSlot(apple, slot, 0).OnComplete([this] {
        if (JudgeFullBasketOnce()) CheckForMistakes();
      });
    } else if (const int i = IndexOf(apple); i >= 0) {
      SlideBack(apple, _appleInitialPositions[i]);
    }
  }

  void CheckForMistakes() {
    DisableInputs();
    ShowWorms();
    WaitAndDo(1, [this] {
      if (std::ranges::any_of(_slotToApple, [this](const auto& apple) { return IsWormy(apple); })) {
        Mistake(1, 1);
      } else {
        Complete(0.5f);
      }
    });
  }
};

REGISTER_COMPONENT(Level84Stage1);

}  // namespace pondero

/*
 * Joins the two steps of the base class, opening the fridge and dropping the watermelon in, with a
 * hint that follows the player's progress. Touching the fridge or dragging the watermelon restarts
 * that hint.
 */
#include "levels/153/fridge_stage.h"
#include "levels/kit/gags.h"

namespace pondero {

// Open the door first.
class Level153Stage1 : public Level153FridgeStage {
  Ref<Dropper> _watermelonDropper;
  Ref<Object> _watermelonTarget, _fridgeHintAnchor;
  FIELDS(Level153FridgeStage, _watermelonDropper, _watermelonTarget, _fridgeHintAnchor)

  void Setup() override {
    Level153FridgeStage::Setup();
    // Let go where nothing takes them, these wag on their way home.
    RefuseWhenDroppedInVain(*this, _watermelonDropper->GetDragger());
    On(_fridgeToucher->onPress, [this] { RestartHint(); });
    On(_fridgeToucher->onClick, [this] { RestartHint(); });
    RestartHintOnDrag({_watermelonDropper->GetDragger()});
    OnWatermelonDropped(_watermelonDropper,
                        [this] { return SuccessSequence(_watermelonDropper, _watermelonTarget); });
    RestartHint();
  }

  void ShowHint() override {
    // The door is looked at when the hint is shown, so the same call points at the fridge before
    // it is opened and at the shelf afterwards.
    if (IsFridgeOpen()) {
      HintDrag(_watermelonDropper->Position(), _watermelonTarget->Position());
    } else {
      HintTap(_fridgeHintAnchor->Position());
    }
  }
};

REGISTER_COMPONENT(Level153Stage1);

}  // namespace pondero

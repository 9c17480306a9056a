/*
 * Opens the fridge on a click if the stage allows it, then sorts each dropped watermelon by the
 * tags of the colliders under it. A drop inside runs the routine the stage passed in, which leads
 * to the door shutting and the win.
 */
#include "levels/153/fridge_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

void Level153FridgeStage::Setup() {
  On(_fridgeToucher->onClick, [this] {
    if (!MayOpenFridge()) {
      Refuse(_fridgeToucher);
      return;
    }
    _fridgeToucher->Deactivate();
    Play(fridgeOpenSFX);
    ReplaceWith(_fridgeClosed, _fridgeOpened);
  });
}

void Level153FridgeStage::OnWatermelonDropped(const Ref<Dropper>& watermelon,
                                              std::function<Routine()> place) {
  On(watermelon->onDropped, [=, this](const List<Ref<Collider>>& colliders) {
    const auto liesOn = [&](std::string_view tag) {
      return std::ranges::any_of(colliders, [&](const auto& other) { return other->HasTag(tag); });
    };
    // Inside is tested first, so a drop that touches both tags counts as put in. A drop on neither
    // does nothing here.
    if (liesOn(kInside)) {
      watermelon->GetDragger()->CancelResetPositionAnimation();
      watermelon->GetDragger()->Deactivate();
      StartRoutine(place());
    } else if (liesOn(kShutDoor)) {
      CancelHint();
      Play(bonkSFX);
      PunchRotation(_fridgeClosed, -3, 0.5f);
      Mistake(0);
    }
  });
}

Routine Level153FridgeStage::SuccessSequence(Ref<Object> watermelon, Ref<Object> target) {
  CancelHint();
  DisableInputs();
  co_await Move(watermelon, target, 0.2f);
  co_await CompleteSequence();
  // Hidden only once the shut door has replaced the open one, so it stays in view until then.
  watermelon->Hide();
}

Routine Level153FridgeStage::CompleteSequence() {
  DisableInputs();
  // A moment to see it inside before the door shuts.
  co_await Delay(0.5f);
  Play(ovenCloseSFX);
  ReplaceWith(_fridgeOpened, _fridgeClosed);
  PunchScale(_fridgeClosed, 0.04f, 0.3f);
  if (_chill) _chill->Show();
  Complete(0.2f);
}

}  // namespace pondero

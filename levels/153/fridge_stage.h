#pragma once

#include "levels/kit/hinted_stage.h"

namespace pondero {

// What the stages of this level share: a fridge that must be opened before a watermelon goes in.
class Level153FridgeStage : public HintedStage {
 protected:
  static constexpr auto kInside = "CustomTag1", kShutDoor = "CustomTag2";

  Ref<Object> _fridgeClosed, _fridgeOpened;
  Ref<Toucher> _fridgeToucher;
  OptionalRef<Object> _chill;  // shown as the door shuts on what was put in
  Sound fridgeOpenSFX, ovenCloseSFX, bonkSFX;
  FIELDS(HintedStage, _fridgeClosed, _fridgeOpened, _fridgeToucher, _chill, fridgeOpenSFX,
         ovenCloseSFX, bonkSFX)

  void Setup() override;

  bool IsFridgeOpen() const { return _fridgeOpened->IsActiveSelf(); }
  // Whether a tap opens the fridge now; else it only wags.
  virtual bool MayOpenFridge() const { return true; }
  // A watermelon dropped inside stays there, and `place` runs; on the shut door it is a mistake.
  void OnWatermelonDropped(const Ref<Dropper>& watermelon, std::function<Routine()> place);
  // Puts the only watermelon on its shelf, and wins.
  Routine SuccessSequence(Ref<Object> watermelon, Ref<Object> target);
  // Shuts the fridge, and wins.
  Routine CompleteSequence();
};

}  // namespace pondero

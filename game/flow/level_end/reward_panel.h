#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/libs/prelude.h"

namespace pondero {

// The two ways to take a level's reward: as it is, or multiplied for an ad.
class LevelEndRewardPanel final : public Component {
 public:
  static constexpr float UNAVAILABLE_AD_ALPHA = 0.5f;

  Ref<Button> baseRewardButton, adRewardButton;
  Ref<Label> baseAmountText, adAmountText, multiplierText;
  Ref<Rect> baseRewardIcon, adRewardIcon;  // Where the bulbs take off.
  Ref<CanvasGroup> adChoiceGroup;
  FIELDS(Component, baseRewardButton, adRewardButton, baseAmountText, adAmountText, multiplierText,
         baseRewardIcon, adRewardIcon, adChoiceGroup)

  Event<> BaseChosen, AdChosen;

  void Show(int baseAmount, int multiplier);
  void SetAdChoiceAvailable(bool isAvailable);
  void OnCreate() override;
};

}  // namespace pondero

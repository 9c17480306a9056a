#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Asks whether to skip the stage for one booster. During the skip tutorial it is a gift card
// instead, whose button claims a free one.
class SkipLevelPopup final : public PopupBase {
 public:
  static constexpr auto kSource = "skip_level_popup";

  Event<Ref<Object> /*rewardIcon*/> GiftClaimed;

  Ref<Button> skipButton;
  Ref<Object> skipIcon, tutorialRewardIcon;
  // What shows only as the question, and only as the gift. The card grows to fit.
  List<Ref<Object>> questionParts, giftParts;
  FIELDS(PopupBase, skipButton, skipIcon, tutorialRewardIcon, questionParts, giftParts)

  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void ApplyTutorialMode(bool isOn);
  void ClaimGift();
  Task<> OnSkipButtonClicked();
  Task<> ConfirmAsync();

  bool _tutorialMode = false;
};

}  // namespace pondero

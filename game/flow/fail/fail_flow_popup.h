#pragma once

#include <functional>

#include "engine/async/task_source.h"
#include "game/core/ui/popup_base.h"
#include "game/economy/cards/iap_offer_carousel_view.h"
#include "game/flow/fail/fail_flow_model.h"
#include "game/flow/warnings/warning_pager.h"

namespace pondero {

// Asks whether to go on after the last token. It only answers: the coordinator spends, and hides
// it. Closing it first pages through the warnings, and gives up only after the last.
class FailFlowPopup final : public PopupBase {
 public:
  using WarningAdvanced = std::function<void(const FailFlowWarningData& warning, int index)>;

  Ref<Button> closeButton;
  Ref<WarningPager> warningPager;
  Ref<Object> bulbOnlyHolder, bulbAndRewardedHolder;
  Ref<Button> bulbOnlyContinueButton, bulbAndRewardedContinueButton, rewardedContinueButton;
  Ref<Label> bulbOnlyContinueText, bulbAndRewardedContinueText;
  Ref<IapOfferCarouselView> offerCarousel;
  FIELDS(PopupBase, closeButton, warningPager, bulbOnlyHolder, bulbAndRewardedHolder,
         bulbOnlyContinueButton, bulbAndRewardedContinueButton, rewardedContinueButton,
         bulbOnlyContinueText, bulbAndRewardedContinueText, offerCarousel)

  // Ends with the player's first answer.
  Task<FailFlowPopupResult> InitializeAndShowAsync(FailFlowPopupModel model,
                                                   WarningAdvanced onWarningAdvanced);

  void OnCreate() override;
  void OnBackButtonSignalReceived() override { Close(); }

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void ApplyContinueOptions();
  void Close();
  void ContinueWithBulbs();
  void Answer(FailFlowPopupResult result);

  FailFlowContinueOptions _options;
  TaskSource<FailFlowPopupResult> _answer;
  WarningAdvanced _onWarningAdvanced;
};

}  // namespace pondero

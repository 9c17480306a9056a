/*
 * Turns button presses into one answer per showing. InitializeAndShowAsync sets up a new task
 * source, fills the views, and waits until Answer completes that source. Close may first turn
 * warning pages, and it answers Fail only when they have run out.
 */
#include "game/flow/fail/fail_flow_popup.h"

#include "game/core/localization/amount_text.h"
#include "game/core/services/game_services.h"
#include "game/economy/wallet/economy_manager.h"

namespace pondero {

using Result = FailFlowPopupResultType;

REGISTER_COMPONENT(FailFlowPopup);

void FailFlowPopup::OnCreate() {
  PopupBase::OnCreate();
  On(closeButton->onClick, [this] { Close(); });
  // Two buttons share this handler, since each layout has its own bulb button.
  On(bulbOnlyContinueButton->onClick, [this] { ContinueWithBulbs(); });
  On(bulbAndRewardedContinueButton->onClick, [this] { ContinueWithBulbs(); });
  On(rewardedContinueButton->onClick, [this] { Answer({Result::ContinueWithRewarded}); });
}

Task<FailFlowPopupResult> FailFlowPopup::InitializeAndShowAsync(FailFlowPopupModel model,
                                                                WarningAdvanced onWarningAdvanced) {
  _options = model.continueOptions;
  _onWarningAdvanced = std::move(onWarningAdvanced);
  _answer = {};
  // Taken before the popup is shown, so the wait below belongs to this showing even if _answer is
  // replaced later.
  const Task<FailFlowPopupResult> answer = _answer.GetTask();

  ApplyContinueOptions();
  offerCarousel->Initialize(
      [this](ProductName product) { Answer({Result::PurchaseIapOffer, product}); });
  // Gives the pager at least one page when no warning applies.
  if (model.warnings.empty()) model.warnings.emplace_back(FailFlowWarningType::Mistakes);
  warningPager->Begin(std::move(model.warnings), closeButton,
                      {".title", "FailFlowPopup has no warning definition configured for"});

  co_await SetActivationStateAsync(true);
  co_return co_await answer;
}

void FailFlowPopup::OnVisibilityChanged(bool isVisible) {
  if (!isVisible) offerCarousel->Stop();
}

void FailFlowPopup::ApplyContinueOptions() {
  const std::string cost = TimesText(_options.bulbContinueCost);
  bulbOnlyContinueText->SetText(cost);
  bulbAndRewardedContinueText->SetText(cost);
  // Exactly one of the two holders is active, so the price is written to both labels above.
  bulbOnlyHolder->SetActive(!_options.isRewardedContinueAvailable);
  bulbAndRewardedHolder->SetActive(_options.isRewardedContinueAvailable);
}

// With two warnings, the first press moves to the second and reports it, and the next press
// answers Fail. Any other turn does nothing.
void FailFlowPopup::Close() {
  const WarningPager::Turn turn = warningPager->Next();
  if (turn == WarningPager::Turn::PastTheEnd) Answer({Result::Fail});
  if (turn == WarningPager::Turn::Advanced && _onWarningAdvanced)
    _onWarningAdvanced(warningPager->CurrentWarning(), warningPager->Index());
}

void FailFlowPopup::ContinueWithBulbs() {
  // Only compares; the coordinator spends. At a price of 900, a balance of 900 continues and 899
  // opens the shop.
  const bool canPay = GameServices::Get<EconomyManager>().BulbCount() >= _options.bulbContinueCost;
  Answer({canPay ? Result::ContinueWithBulbs : Result::OpenShop});
}

void FailFlowPopup::Answer(FailFlowPopupResult result) {
  // Dropped first, so that presses after the answer report no more warnings.
  _onWarningAdvanced = nullptr;
  // Through a copy, because the next round may begin, and replace the source, inside this call.
  TaskSource(_answer).TrySetResult(result);
}

}  // namespace pondero

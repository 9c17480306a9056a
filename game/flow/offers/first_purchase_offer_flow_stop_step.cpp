/*
 * Builds the offer step, by default from the offers manager's due check and show function.
 */
#include "game/flow/offers/first_purchase_offer_flow_stop_step.h"

#include "game/economy/offers/my_iap_offers_manager.h"

namespace pondero {

FlowStopStepPtr FirstPurchaseOfferFlowStopStep::CreateDefault() {
  return std::make_shared<FirstPurchaseOfferFlowStopStep>(
      &MyIAPOffersManager::IsLevelEndOfferDue, &MyIAPOffersManager::TryShowLevelEndOfferAsync);
}

FirstPurchaseOfferFlowStopStep::FirstPurchaseOfferFlowStopStep(std::function<bool()> isDue,
                                                               AsyncFn<bool()> show)
    : _isDue(std::move(isDue)), _show(std::move(show)) {
  // Tests the members, because the parameters have been moved from. Failing here keeps an empty
  // function from surfacing only when the step runs.
  if (!_isDue) throw ArgumentError("isDue");
  if (!_show) throw ArgumentError("show");
}

}  // namespace pondero

/*
 * Carries data between the coordinator and the popup: a model goes in for each round, and a result
 * with one answer comes out.
 */
#pragma once

#include "game/economy/store/product.h"
#include "game/flow/warnings/fail_flow_context.h"
#include "game/flow/warnings/warning_data.h"

namespace pondero {

struct FailFlowContinueOptions {
  int bulbContinueCost = 0;
  bool isRewardedContinueAvailable = false;
};

// What the popup shows in one round.
struct FailFlowPopupModel {
  FailFlowContext context;
  FailFlowWarnings warnings;
  FailFlowContinueOptions continueOptions;
};

// None is what an unset result holds. The coordinator logs it as an error and ends the flow as a
// fail.
enum class FailFlowPopupResultType {
  None = 0,
  ContinueWithBulbs = 1,
  ContinueWithRewarded = 2,
  PurchaseIapOffer = 3,
  OpenShop = 4,
  Fail = 5,
};
ENUM_NAMES(FailFlowPopupResultType, None, ContinueWithBulbs, ContinueWithRewarded, PurchaseIapOffer,
           OpenShop, Fail)

struct FailFlowPopupResult {
  FailFlowPopupResultType type = FailFlowPopupResultType::None;
  ProductName productName = ProductName::None;  // Only with PurchaseIapOffer.
};

}  // namespace pondero

/*
 * Adapts two functions, a due check and a show call, to a flow stop step. Its filters admit only a
 * win on the home host; after that HasSomethingToShowAsync asks whether the offer is due, and
 * ShowAsync opens it.
 */
#pragma once

#include <functional>

#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

// Shows the first-purchase offer when the player comes home from a won level.
class FirstPurchaseOfferFlowStopStep final : public IFlowStopStep {
 public:
  static constexpr char STEP_ID[] = "first_purchase_offer";

  static FlowStopStepPtr CreateDefault();
  // Both functions are required; an empty one throws an ArgumentError.
  FirstPurchaseOfferFlowStopStep(std::function<bool()> isDue, AsyncFn<bool()> show);

  std::string Id() const override { return STEP_ID; }
  int Priority() const override { return FlowStopPriority::FIRST_PURCHASE_OFFER; }
  FlowStopStepKind Kind() const override { return FlowStopStepKind::Modal; }
  bool AllowsReason(FlowStopReason reason) const override { return reason == FlowStopReason::Win; }
  bool AllowsHost(FlowStopHostKind host) const override { return host == FlowStopHostKind::Home; }

  Task<bool> HasSomethingToShowAsync(FlowStopContext context, CancellationToken) override {
    // The route is tested first, so _isDue isn't called at all when no home return is active.
    return CompletedTask(context.isHomeReturnActive && _isDue());
  }
  Task<bool> ShowAsync(FlowStopContext, CancellationToken token) override {
    // A stop cancelled before this point reports false without opening the offer.
    return token.IsCancelled() ? CompletedTask(false) : _show();
  }

 private:
  std::function<bool()> _isDue;
  AsyncFn<bool()> _show;
};

}  // namespace pondero

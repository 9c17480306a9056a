/*
 * Declares the flow step that offers a waiting gift as a modal on the home screen. It keeps no
 * gift of its own: what it shows is found in the ledger at the time of the call.
 */
#pragma once

#include <functional>

#include "game/economy/rewards/event_reward_service.h"
#include "game/flow/stops/flow_stop.h"

namespace pondero {

// Shows the oldest welcome-back gift that waits in the ledger, on the home screen.
class WelcomeBackFlowStopStep final : public IFlowStopStep {
 public:
  static constexpr auto STEP_ID = "welcome_back";

  WelcomeBackFlowStopStep(std::function<EventRewardService&()> rewards,
                          std::function<bool()> isHolding,
                          AsyncFn<bool(PendingEventReward, CancellationToken)> showAsync);
  static std::shared_ptr<WelcomeBackFlowStopStep> CreateDefault();
  static void RegisterOnLoad();

  std::string Id() const override { return STEP_ID; }
  int Priority() const override { return FlowStopPriority::WELCOME_BACK; }
  FlowStopStepKind Kind() const override { return FlowStopStepKind::Modal; }
  // The reason for the stop does not matter; the host does, as AllowsHost accepts Home alone.
  bool AllowsReason(FlowStopReason) const override { return true; }
  bool AllowsHost(FlowStopHostKind host) const override { return host == FlowStopHostKind::Home; }
  Task<bool> HasSomethingToShowAsync(FlowStopContext, CancellationToken) override;
  Task<bool> ShowAsync(FlowStopContext, CancellationToken token) override;

  std::optional<PendingEventReward> FindOldestUndelivered();
  static bool IsOlder(const PendingEventReward& reward, const PendingEventReward& than);

 private:
  // A function rather than a reference, so the ledger is looked up at each use and not when the
  // step is registered.
  std::function<EventRewardService&()> _rewards;
  std::function<bool()> _isHolding;
  AsyncFn<bool(PendingEventReward, CancellationToken)> _showAsync;
};

}  // namespace pondero

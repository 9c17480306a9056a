/*
 * Picks the oldest undelivered welcome-back gift from the reward ledger and passes it to a show
 * function. The flow first asks whether there is something to show, then asks for the showing, and
 * both calls search the ledger anew instead of sharing a stored gift. The ledger, the holding
 * check and the show function are passed in, and CreateDefault binds them to the game's own.
 */
#include "game/retention/welcome_back/welcome_back_flow_stop_step.h"

#include "game/economy/rewards/my_event_rewards_manager.h"
#include "game/retention/welcome_back/welcome_back_popup.h"
#include "game/retention/welcome_back/welcome_back_runtime.h"

namespace pondero {

WelcomeBackFlowStopStep::WelcomeBackFlowStopStep(
    std::function<EventRewardService&()> rewards, std::function<bool()> isHolding,
    AsyncFn<bool(PendingEventReward, CancellationToken)> showAsync)
    : _rewards(std::move(rewards)),
      _isHolding(std::move(isHolding)),
      _showAsync(std::move(showAsync)) {
  // The checks read the members, because the parameters have already been moved from.
  if (!_rewards) throw ArgumentError("rewards");
  if (!_isHolding) throw ArgumentError("isHolding");
  if (!_showAsync) throw ArgumentError("showAsync");
}

std::shared_ptr<WelcomeBackFlowStopStep> WelcomeBackFlowStopStep::CreateDefault() {
  return std::make_shared<WelcomeBackFlowStopStep>(
      MyEventRewardsManager::Service,
      [] { return WelcomeBackRuntime::Service().IsSocialLoginHolding(); },
      WelcomeBackPopup::ShowAsync);
}

void WelcomeBackFlowStopStep::RegisterOnLoad() { FlowStop::Register(CreateDefault()); }

// Orders by creation time, then by RewardId, so that two gifts made at the same moment come out in
// the same order however the ledger lists them.
bool WelcomeBackFlowStopStep::IsOlder(const PendingEventReward& reward,
                                      const PendingEventReward& than) {
  if (reward.CreatedAtUtc != than.CreatedAtUtc) return reward.CreatedAtUtc < than.CreatedAtUtc;
  return reward.RewardId < than.RewardId;
}

std::optional<PendingEventReward> WelcomeBackFlowStopStep::FindOldestUndelivered() {
  std::optional<PendingEventReward> oldest;
  for (const PendingEventReward& reward : _rewards().GetPending(WelcomeBackService::EVENT_ID)) {
    if (!reward.IsDelivered && (!oldest || IsOlder(reward, *oldest))) oldest = reward;
  }
  return oldest;
}

Task<bool> WelcomeBackFlowStopStep::HasSomethingToShowAsync(FlowStopContext, CancellationToken) {
  // While the social login holds, the answer is no and the ledger is not searched.
  co_return !_isHolding() && FindOldestUndelivered().has_value();
}

Task<bool> WelcomeBackFlowStopStep::ShowAsync(FlowStopContext, CancellationToken token) {
  if (token.IsCancelled()) co_return false;
  // Looks again, since the gift may have been delivered after HasSomethingToShowAsync answered;
  // with none left, the step reports that it showed nothing.
  std::optional<PendingEventReward> gift = FindOldestUndelivered();
  if (!gift) co_return false;
  co_return co_await _showAsync(std::move(*gift), token);
}

}  // namespace pondero

#pragma once

#include <functional>

#include "game/flow/stops/flow_stop.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_types.h"

namespace pondero {

// The popup opens by itself once a launch at most, on the home screen, with a rewarded ad ready and
// from the configured level on.
namespace DailyGiftAutoOpen {

bool HasOpenedThisSession();
bool IsDue(bool isEnabled, int startLevel, int reachedLevel, DailyGiftState giftState,
           bool isRewardedAdReady, bool hasOpenedThisSession);
bool IsDueNow(int reachedLevel);
void MarkOpened();
// Asks for a home stop if the popup is due; called when the gift or the ad becomes ready.
void RequestStopIfDue(std::function<std::optional<int>()> reachedLevel,
                      std::function<void()> requestStop);
// Registers the stop and listens to the manager. Once a process.
void Register(std::function<std::optional<int>()> reachedLevel,
              AsyncFn<bool(CancellationToken)> openAsync);

}  // namespace DailyGiftAutoOpen

class DailyGiftFlowStopStep final : public IFlowStopStep {
 public:
  static constexpr auto STEP_ID = "daily_gift";

  DailyGiftFlowStopStep(std::function<bool(int)> isDue, AsyncFn<bool(CancellationToken)> openAsync,
                        std::function<void()> markOpened);

  std::string Id() const override { return STEP_ID; }
  int Priority() const override { return FlowStopPriority::DAILY_GIFT; }
  FlowStopStepKind Kind() const override { return FlowStopStepKind::Modal; }
  bool AllowsReason(FlowStopReason) const override { return true; }
  bool AllowsHost(FlowStopHostKind host) const override { return host == FlowStopHostKind::Home; }
  Task<bool> HasSomethingToShowAsync(FlowStopContext context, CancellationToken) override;
  Task<bool> ShowAsync(FlowStopContext context, CancellationToken token) override;

 private:
  std::function<bool(int)> _isDue;
  AsyncFn<bool(CancellationToken)> _openAsync;
  std::function<void()> _markOpened;
};

}  // namespace pondero

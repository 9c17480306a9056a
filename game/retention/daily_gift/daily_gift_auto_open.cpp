/*
 * Brings up the daily gift popup as a step of the home flow. Register adds the step to FlowStop
 * and listens to the manager; a changed gift state or a ready ad leads to RequestStopIfDue, which
 * asks for a deferred stop, and the step then checks again and opens the popup. The flag in State
 * joins these paths: IsDue reads it, and the step sets it through MarkOpened.
 */
#include "game/retention/daily_gift/daily_gift_auto_open.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/retention/daily_gift/daily_gift_configs.h"
#include "game/retention/daily_gift/daily_gift_manager.h"

namespace pondero {
namespace DailyGiftAutoOpen {
namespace {

struct State {
  bool hasOpenedThisSession = false;
  bool isRegistered = false;
  Owner owner;
};

State& Self() { return Global<State>(); }

}  // namespace

bool HasOpenedThisSession() { return Self().hasOpenedThisSession; }

// The level bound is inclusive: with startLevel 5, level 5 is enough and level 4 is not.
bool IsDue(bool isEnabled, int startLevel, int reachedLevel, DailyGiftState giftState,
           bool isRewardedAdReady, bool hasOpenedThisSession) {
  return giftState == DailyGiftState::Ready && isRewardedAdReady && !hasOpenedThisSession &&
         isEnabled && reachedLevel >= startLevel;
}

bool IsDueNow(int reachedLevel) {
  return IsDue(DailyGiftConfigs::AutoOpenEnabled(), DailyGiftConfigs::AutoOpenStartLevel(),
               reachedLevel, DailyGiftManager::GiftState(), DailyGiftManager::IsRewardedAdReady(),
               HasOpenedThisSession());
}

void MarkOpened() { Self().hasOpenedThisSession = true; }

void RequestStopIfDue(std::function<std::optional<int>()> reachedLevel,
                      std::function<void()> requestStop) {
  Guarded([&] {
    // An empty level requests nothing; it does not count as level 0.
    const std::optional<int> level = reachedLevel();
    if (level && IsDueNow(*level)) requestStop();
  });
}

void Register(std::function<std::optional<int>()> reachedLevel,
              AsyncFn<bool(CancellationToken)> openAsync) {
  // A second call returns here and drops its arguments, so the step and the two listeners are not
  // doubled.
  if (std::exchange(Self().isRegistered, true)) return;
  FlowStop::Register(
      std::make_shared<DailyGiftFlowStopStep>(IsDueNow, std::move(openAsync), MarkOpened));
  const auto request = [reachedLevel] {
    RequestStopIfDue(reachedLevel, FlowStop::RequestDeferredStop);
  };
  Self().owner.On(DailyGiftManager::OnGiftStateChanged(), request);
  Self().owner.On(DailyGiftManager::OnRewardedAdReady(), request);
}

}  // namespace DailyGiftAutoOpen

DailyGiftFlowStopStep::DailyGiftFlowStopStep(std::function<bool(int)> isDue,
                                             AsyncFn<bool(CancellationToken)> openAsync,
                                             std::function<void()> markOpened)
    : _isDue(std::move(isDue)),
      _openAsync(std::move(openAsync)),
      _markOpened(std::move(markOpened)) {
  if (!_isDue) throw ArgumentError("isDue");
  if (!_openAsync) throw ArgumentError("openAsync");
  if (!_markOpened) throw ArgumentError("markOpened");
}

Task<bool> DailyGiftFlowStopStep::HasSomethingToShowAsync(FlowStopContext context,
                                                          CancellationToken) {
  co_return _isDue(context.reachedLevelNo);
}

Task<bool> DailyGiftFlowStopStep::ShowAsync(FlowStopContext context, CancellationToken token) {
  // The ad or the gift may have changed since HasSomethingToShowAsync, so the condition is tested
  // again right before opening.
  if (token.IsCancelled() || !_isDue(context.reachedLevelNo)) co_return false;
  if (!co_await _openAsync(token)) co_return false;
  // Reached only when openAsync returned true; an opening that returns false leaves the popup due
  // for a later stop.
  _markOpened();
  co_return true;
}

}  // namespace pondero

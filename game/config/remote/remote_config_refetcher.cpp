/*
 * Repeats a fetch until the isInitialized callback says that one has succeeded. Each round waits a
 * gap, then waits for the network, then makes one attempt. The outcome is read from the callback
 * and not from the attempt, so a success from elsewhere ends the loop too.
 */
#include "game/config/remote/remote_config_refetcher.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/required.h"

namespace pondero {

RemoteConfigRefetcher::RemoteConfigRefetcher(std::function<bool()> isInitialized,
                                             std::function<bool()> isNetworkReachable,
                                             std::function<Task<>()> fetchAsync, Delayer delayAsync)
    : _isInitialized(Required(std::move(isInitialized), "isInitialized")),
      _isNetworkReachable(Required(std::move(isNetworkReachable), "isNetworkReachable")),
      _fetchAsync(Required(std::move(fetchAsync), "fetchAsync")),
      _delayAsync(Required(std::move(delayAsync), "delayAsync")) {}

Task<> RemoteConfigRefetcher::RunAsync(CancellationToken token) const {
  try {
    // Starts at 1 because the fetch that led here counts as the first failure; the loop therefore
    // waits before it fetches.
    for (int failedAttempts = 1; !_isInitialized(); ++failedAttempts) {
      co_await DelayAsync(GapAfter(failedAttempts), token);
      // Time spent offline does not raise failedAttempts, so it does not lengthen the next gap.
      while (!_isNetworkReachable() && !_isInitialized()) {
        co_await DelayAsync(NetworkPollInterval, token);
      }
      if (!_isInitialized()) co_await AttemptAsync();
    }
  } catch (const CancelledError&) {
    // A cancellation that did not come from this token is passed on as an error.
    if (!token.IsCancelled()) throw;
  }
}

TimeSpan RemoteConfigRefetcher::GapAfter(int failedAttempts) {
  constexpr int kGapSeconds[] = {30, 60, 120, 300};
  // 1 gives 30 seconds, 3 gives 120, and 4 or more stay at 300. The clamp also keeps 0 or less
  // inside the table.
  return TimeSpan::FromSeconds(kGapSeconds[std::clamp(failedAttempts, 1, 4) - 1]);
}

Task<> RemoteConfigRefetcher::DelayAsync(TimeSpan delay, CancellationToken token) const {
  token.ThrowIfCancelled();
  co_await _delayAsync(delay, token);
  // Covers a delayer that returns normally when it is cancelled.
  token.ThrowIfCancelled();
}

Task<> RemoteConfigRefetcher::AttemptAsync() const {
  try {
    co_await _fetchAsync();
  } catch (const std::exception& error) {
    Log::Error("RemoteConfigRefetcher --> RunAsync() --> fetch attempt failed --> {}",
               error.what());
  }
}

}  // namespace pondero

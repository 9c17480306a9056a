#pragma once

#include <functional>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

// Fetches again, with growing gaps and only while online, until a fetch has succeeded.
class RemoteConfigRefetcher {
 public:
  using Delayer = std::function<Task<>(TimeSpan, CancellationToken)>;
  static constexpr TimeSpan NetworkPollInterval = TimeSpan::FromSeconds(5);

  RemoteConfigRefetcher(std::function<bool()> isInitialized,
                        std::function<bool()> isNetworkReachable,
                        std::function<Task<>()> fetchAsync, Delayer delayAsync);

  // Ends quietly when cancelled. The refetcher must outlive the task.
  Task<> RunAsync(CancellationToken token) const;
  static TimeSpan GapAfter(int failedAttempts);

 private:
  Task<> DelayAsync(TimeSpan delay, CancellationToken token) const;
  Task<> AttemptAsync() const;

  std::function<bool()> _isInitialized;
  std::function<bool()> _isNetworkReachable;
  std::function<Task<>()> _fetchAsync;
  Delayer _delayAsync;
};

}  // namespace pondero

#pragma once

#include <optional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// A UTC clock that the player cannot move by setting the device's: a time server's answer plus the
// real time since. Until a server has answered it is the device's clock.
class NtpTimeProvider {
 public:
  enum class State { NotSynchronized, Synchronizing, SynchronizationFailed, Synchronized };

  static constexpr int MAX_RETRY_ATTEMPTS = 10;
  static constexpr int INITIAL_RETRY_DELAY = 1;
  static constexpr int MAX_RETRY_DELAY = 30;
  static constexpr int REQUEST_TIMEOUT_SECONDS = 5;

  // Starts asking, with growing waits. Asks again on each return from a pause and whenever the
  // device's clock jumps ahead of the stopwatch (a sleep), so the time stays true.
  static void Init(std::string server, int port);

  static DateTime UtcNow();
  static DateTime Now() { return UtcNow().ToLocal(); }
  static DateTime Today() { return UtcNow().Date(); }  // The UTC date.

  static State SynchronizationState();  // Synchronized is final.
  static bool IsSynchronized() { return SynchronizationState() == State::Synchronized; }
  static LatchedEvent<>& OnDateSynchronized();

  // One attempt; false at once while another is under way.
  static Task<bool> SynchronizeOnceAsync();

  // These change no state, and log why when they give nothing. The second gives local time.
  static Task<std::optional<DateTime>> RequestNetworkTimeUtcAsync(std::string server, int port,
                                                                  TimeSpan timeout,
                                                                  CancellationToken token = {});
  static Task<std::optional<DateTime>> RequestNetworkTimeAsync(CancellationToken token = {});

  // Repeats an attempt until it gives true, MAX_RETRY_ATTEMPTS times at most.
  static Task<> ExecuteWithRetry(AsyncFn<bool()> attempt, CancellationToken token);
};

ENUM_NAMES(NtpTimeProvider::State, NotSynchronized, Synchronizing, SynchronizationFailed,
           Synchronized)

struct NtpResponse {
  // Nothing for a reply that is malformed, or whose time cannot be right.
  static std::optional<DateTime> TryReadTransmitTimeUtc(std::string_view packet);
};

}  // namespace pondero

#include "game/libs/time/ntp_time_provider.h"

#include <algorithm>

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/net/sntp.h"
#include "game/libs/tasks/persistent_component.h"

namespace pondero {
namespace {

using State = NtpTimeProvider::State;

// The stopwatch does not run while the machine sleeps, so a device clock that moves this far ahead
// of it means a sleep (or a clock set forward by hand): the server is asked again. A clock set back
// cannot be a sleep, and is ignored as before.
constexpr double kClockJumpSeconds = 5;

struct Clock {
  std::string server;
  int port = Sntp::kPort;
  State state = State::NotSynchronized;
  bool asking = false;
  DateTime synchronizedUtc;
  double synchronizedAtRealtime = 0;
  double deviceMinusStopwatch = 0;  // At the last answer, in seconds.
  CancellationSource retries;       // Cancelled by success, to end a retry loop that is waiting.
  LatchedEvent<> onDateSynchronized;
};

Clock& TheClock() { return Global<Clock>(); }

double DeviceMinusStopwatch() {
  return static_cast<double>(DateTime::UtcNow().Ticks()) / TimeSpan::kTicksPerSecond - Time::Real();
}

// Asks again on each return from a pause, and whenever the device's clock jumps.
class ResumeWatcher : public Component {
 public:
  void OnPause(bool paused) override {
    if (!paused) NtpTimeProvider::SynchronizeOnceAsync();
  }
  void Update() override {
    if (!NtpTimeProvider::IsSynchronized() || TheClock().asking) return;
    if (DeviceMinusStopwatch() - TheClock().deviceMinusStopwatch >= kClockJumpSeconds)
      NtpTimeProvider::SynchronizeOnceAsync();
  }
};

Task<std::optional<DateTime>> AskServerAsync(CancellationToken token) {
  return NtpTimeProvider::RequestNetworkTimeUtcAsync(
      TheClock().server, TheClock().port,
      TimeSpan::FromSeconds(NtpTimeProvider::REQUEST_TIMEOUT_SECONDS), std::move(token));
}

}  // namespace

void NtpTimeProvider::Init(std::string server, int port) {
  if (ExistingPersistent<ResumeWatcher>()) return;
  Persistent<ResumeWatcher>("NtpTimeProvider");
  TheClock().server = std::move(server);
  TheClock().port = port;
  ExecuteWithRetry(&SynchronizeOnceAsync, TheClock().retries.Token());
}

DateTime NtpTimeProvider::UtcNow() {
  if (!IsSynchronized()) return DateTime::UtcNow();
  return TheClock().synchronizedUtc.AddSeconds(Time::Real() - TheClock().synchronizedAtRealtime);
}

State NtpTimeProvider::SynchronizationState() { return TheClock().state; }
LatchedEvent<>& NtpTimeProvider::OnDateSynchronized() { return TheClock().onDateSynchronized; }

Task<bool> NtpTimeProvider::SynchronizeOnceAsync() {
  if (TheClock().asking) co_return false;
  // Once synchronized the clock stays so: a later answer only brings it up to date, and until it
  // comes the stopwatch carries on.
  const bool refreshing = IsSynchronized();
  if (!refreshing) TheClock().state = State::Synchronizing;
  TheClock().asking = true;
  const std::optional<DateTime> time = co_await AskServerAsync({});
  TheClock().asking = false;
  if (!time) {
    if (!refreshing) TheClock().state = State::SynchronizationFailed;
    co_return refreshing;
  }

  TheClock().synchronizedUtc = *time;
  TheClock().synchronizedAtRealtime = Time::Real();
  TheClock().deviceMinusStopwatch = DeviceMinusStopwatch();
  if (refreshing) co_return true;
  TheClock().state = State::Synchronized;
  TheClock().retries.Cancel();
  Log::Info("Time synchronized successfully. UTC: {}", UtcNow().Format("MM/dd/yyyy HH:mm:ss"));
  TheClock().onDateSynchronized();
  co_return true;
}

Task<> NtpTimeProvider::ExecuteWithRetry(AsyncFn<bool()> attempt, CancellationToken token) {
  try {
    for (int number = 1;; ++number) {
      token.ThrowIfCancelled();
      try {
        if (co_await attempt()) co_return;
      } catch (const std::exception& error) {
        Log::Error("Synchronization attempt {} failed: {}", number, error.what());
      }
      if (number == MAX_RETRY_ATTEMPTS) break;
      const int delay = std::min(INITIAL_RETRY_DELAY << number, MAX_RETRY_DELAY);
      Log::Info("Synchronization failed. Retrying in {} seconds. Attempt {}/{}", delay, number,
                MAX_RETRY_ATTEMPTS);
      co_await DelayRealtime(delay, token);
    }
    Log::Error("Synchronization failed after all retry attempts");
  } catch (const CancelledError&) {
    Log::Info("Retry operation was canceled.");
  }
}

Task<std::optional<DateTime>> NtpTimeProvider::RequestNetworkTimeUtcAsync(std::string server,
                                                                          int port,
                                                                          TimeSpan timeout,
                                                                          CancellationToken token) {
  try {
    const std::string reply = co_await Sntp::ExchangePacketsAsync(server, port, timeout, token);
    if (const auto time = NtpResponse::TryReadTransmitTimeUtc(reply)) co_return time;
    Log::Warning("NTP data request failed: the reply is not a usable server response.");
  } catch (const TimeoutError&) {
    Log::Warning("NTP data request failed: no reply within {:g} seconds.", timeout.TotalSeconds());
  } catch (const CancelledError&) {
    Log::Info("Time synchronization was canceled.");
  } catch (const std::exception& error) {
    Log::Warning("NTP data request failed: {}", error.what());
  }
  co_return std::nullopt;
}

Task<std::optional<DateTime>> NtpTimeProvider::RequestNetworkTimeAsync(CancellationToken token) {
  const std::optional<DateTime> utc = co_await AskServerAsync(token);
  co_return utc ? std::optional(utc->ToLocal()) : std::nullopt;
}

std::optional<DateTime> NtpResponse::TryReadTransmitTimeUtc(std::string_view packet) {
  const DateTime earliestPlausible = DateTime::Utc(2025, 1, 1);
  const std::optional<DateTime> time = Sntp::ReadTransmitTime(packet);
  return time >= earliestPlausible ? time : std::nullopt;
}

}  // namespace pondero

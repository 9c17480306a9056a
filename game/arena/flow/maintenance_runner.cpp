/*
 * Drives the arena's upkeep from a per-frame Tick. A request only leaves a trigger and a force
 * flag behind, and a later Tick turns whatever has gathered into one pass. The pass takes its
 * steps in a fixed order and ends by setting the next retry time, which Tick then watches. The
 * lifecycle component supplies the frames, pauses, clock readings and service events, and disposes
 * of the runner when it is destroyed.
 */
#include "game/arena/flow/maintenance_runner.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/runtime/engine.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/libs/tasks/persistent_component.h"

namespace pondero {

namespace Triggers = ZibboArenaMaintenanceTriggers;

ZibboArenaMaintenanceRunner::ZibboArenaMaintenanceRunner(
    std::function<std::shared_ptr<IZibboArenaMaintenanceTarget>()> target,
    std::function<bool()> isReady, std::function<double()> unscaledNowSeconds,
    std::function<void()> beforePass, std::function<bool()> isEventInfoStale,
    std::function<bool()> hasUnreadFinalRank)
    : _target(std::move(target)),
      _isReady(std::move(isReady)),
      _now(std::move(unscaledNowSeconds)),
      _beforePass(std::move(beforePass)),
      _isEventInfoStale(std::move(isEventInfoStale)),
      _hasUnreadFinalRank(std::move(hasUnreadFinalRank)) {
  // Only these three are required. The other functions may be empty and are tested before use.
  if (!_target) throw ArgumentError("target is required.");
  if (!_isReady) throw ArgumentError("isReady is required.");
  if (!_now) throw ArgumentError("unscaledNowSeconds is required.");
}

void ZibboArenaMaintenanceRunner::Request(const std::string& trigger, bool forceEventInfo) {
  if (trigger.empty()) throw ArgumentError("trigger is required.");
  if (_isDisposed) return;
  _pendingTrigger = trigger;  // a later request relabels the pending pass
  // Force is kept once asked for, even when the label changes. A resume after 90 seconds followed
  // by a submission gives one pass, labelled submission, that still forces the event info.
  _pendingForceEventInfo |= forceEventInfo;
}

void ZibboArenaMaintenanceRunner::OnResumed(double pausedSeconds) {
  _isActive = true;
  // Every resume asks for a pass, but only a pause of 60 seconds or more forces the event info.
  Request(Triggers::RESUME, pausedSeconds >= LongPauseSeconds);
}

void ZibboArenaMaintenanceRunner::OnDeviceClock(double deviceMinusStopwatchSeconds) {
  // Each reading is compared with the one before it, so slow drift never adds up to a jump.
  // Offsets of 100, 100.2 and 107 ask once, at 107, which then becomes the new base. The first
  // reading has nothing to compare with and asks for nothing.
  const std::optional<double> last = std::exchange(_deviceClockOffset, deviceMinusStopwatchSeconds);
  if (last && std::abs(deviceMinusStopwatchSeconds - *last) >= ClockJumpSeconds)
    Request(Triggers::CLOCK_CHANGED, true);
}

void ZibboArenaMaintenanceRunner::Dispose() {
  if (_isDisposed) return;
  _pendingTrigger.reset();
  // Set before the cancel, so any code that the cancel resumes finds Request and Tick already
  // closed.
  _isDisposed = true;
  _disposal.Cancel();
}

void ZibboArenaMaintenanceRunner::Tick() {
  if (_isDisposed) return;
  const bool ready = _isReady();
  // Happens once in the runner's life; losing readiness and regaining it does not ask again.
  if (ready && !_hasRequestedAuthReady) {
    _hasRequestedAuthReady = true;
    Request(Triggers::AUTH_READY);
  }
  // Evaluated anew for each check below. Once one of them leaves a trigger the rest are skipped,
  // so a due retry goes before the event window, and that before the final ranks.
  const auto idle = [&] { return !_isRunning && !_pendingTrigger; };
  if (_isActive && idle() && NextRetryAtSeconds && *NextRetryAtSeconds <= _now())
    Request(Triggers::RETRY);
  if (ready && _isActive && idle() && _isEventInfoStale) CheckEventWindow();
  if (ready && _isActive && idle() && _hasUnreadFinalRank) CheckFinalRanks();
  // Being inactive stops the checks above but not this: a pass already requested still starts. A
  // request made before the runner is ready, or during a pass, waits here.
  if (ready && !_isRunning && _pendingTrigger) {
    std::string trigger = *std::exchange(_pendingTrigger, std::nullopt);
    const bool force = std::exchange(_pendingForceEventInfo, false);
    // Set before the call, because a pass that never suspends clears the flag before returning.
    // Setting it afterwards would block all later passes.
    _isRunning = true;
    CurrentPass = RunPassAsync(std::move(trigger), force, _disposal.Token());
  }
}

void ZibboArenaMaintenanceRunner::CheckEventWindow() {
  const double now = _now();
  if (now < _nextEventWindowCheck) return;
  // Normally looks again after 1 second. If the info is stale at 100, the next look is at 130,
  // which gives the requested pass time to refresh it and avoids a request every second.
  _nextEventWindowCheck = now + EventWindowCheckInterval;
  if (_isEventInfoStale()) {
    _nextEventWindowCheck = now + StaleEventInfoRecheck;
    Request(Triggers::EVENT_WINDOW);
  }
}

void ZibboArenaMaintenanceRunner::CheckFinalRanks() {
  const double now = _now();
  if (now < _nextFinalRankCheck) return;
  _nextFinalRankCheck = now + FinalRankCheckInterval;
  if (!_hasUnreadFinalRank()) {
    // Finding no unread rank gives back the full allowance. Otherwise requests stop after 15,
    // which at one per 2 seconds takes at least 28 seconds; passes with other triggers still try
    // to read the ranks.
    _finalRankRequests = 0;
  } else if (_finalRankRequests < FinalRankRequestLimit) {
    ++_finalRankRequests;
    Request(Triggers::FINAL_RANKS);
  }
}

Task<> ZibboArenaMaintenanceRunner::RunPassAsync(std::string trigger, bool force,
                                                 CancellationToken token) {
  std::optional<double> retryAt;
  // Each step catches its own failure; only the pass's own cancellation ends it quietly.
  const auto step = [&](const char* name, auto work) -> Task<bool> {
    if (token.IsCancelled()) co_return false;
    try {
      co_await work();
    } catch (const CancelledError&) {
      if (token.IsCancelled()) co_return false;
      // A cancellation that did not come from this pass's token counts as an ordinary failure, and
      // the pass goes on.
      Log::Error("ZibboArenaMaintenance: {} failed: {}", name, "cancelled");
    } catch (const std::exception& error) {
      Log::Error("ZibboArenaMaintenance: {} failed: {}", name, error.what());
    }
    co_return !token.IsCancelled();
  };
  std::shared_ptr<IZibboArenaMaintenanceTarget> target;
  bool going = true;
  // Runs before the target is fetched. In the lifecycle this is the account check, so the target
  // is built from the service that is current after it.
  if (_beforePass) {
    going = co_await step("before_pass", [&]() -> Task<> {
      _beforePass();
      co_return;
    });
  }
  if (going && !token.IsCancelled()) {
    try {
      target = _target();
    } catch (const std::exception& error) {
      Log::Error("ZibboArenaMaintenance: {} failed: {}", "target", error.what());
    }
  }
  if (going && target) {
    // A step gives false only when the pass is cancelled, so a failed refresh still lets the
    // scores be submitted, while a cancellation skips everything that remains.
    going = co_await step("refresh", [&] { return target->RefreshEventInfoAsync(force, token); }) &&
            co_await step("adopt", [&] { return target->AdoptSilentlyAsync(token); }) &&
            co_await step("heal",
                          [&]() -> Task<> {
                            target->HealPendingRewards();
                            co_return;
                          }) &&
            co_await step("submit", [&] { return target->RunSubmitPassAsync(token); }) &&
            co_await step("win_rank", [&] { return target->LoadWinRankAsync(token); }) &&
            co_await step("adopted_rank", [&] { return target->LoadAdoptedRankAsync(token); }) &&
            co_await step("ranks", [&] { return target->ResolveFinalRanksAsync(token); });
    if (going) {
      try {
        if (target->HasUnsent()) {
          // The delay counts from the end of the steps. Unsent work with 0 recorded failures waits
          // as if there had been 1, so a retry is scheduled in that case too.
          retryAt = _now() +
                    ZibboArenaRetrySchedule::DelayAfter(std::max(1, target->ConsecutiveFailures()))
                        .TotalSeconds();
        }
      } catch (const std::exception& error) {
        Log::Error("ZibboArenaMaintenance: {} failed: {}", "retry_schedule", error.what());
      }
    }
  }
  // Replaces the old time whatever happened. A pass with nothing unsent, no target or a
  // cancellation leaves no retry scheduled.
  NextRetryAtSeconds = retryAt;
  LastTrigger = trigger;
  ++PassCount;
  // Cleared last, so the next pass can't start before this one's results are written.
  _isRunning = false;
}

namespace {

Ref<ZibboArenaLifecycle>& Instance() { return ExistingPersistent<ZibboArenaLifecycle>(); }

}  // namespace

void ZibboArenaLifecycle::EnsureCreated() {
  Persistent<ZibboArenaLifecycle>("ZibboArenaLifecycle");
}

std::shared_ptr<ZibboArenaMaintenanceRunner> ZibboArenaLifecycle::Runner() {
  const Ref<ZibboArenaLifecycle>& instance = Instance();
  return instance ? instance->_runner : nullptr;
}

void ZibboArenaLifecycle::RequestMaintenance(const std::string& trigger) {
  // Without a runner the request is dropped, not kept for later.
  if (const auto runner = Runner()) runner->Request(trigger);
}

void ZibboArenaLifecycle::OnCreate() {
  // The functions look up the service and identity at each call, so the same runner carries on
  // after the service is replaced.
  _runner = std::make_shared<ZibboArenaMaintenanceRunner>(
      [] {
        return std::make_shared<ServiceZibboArenaMaintenanceTarget>(ZibboArenaRuntime::Service());
      },
      [] { return ZibboArenaRuntime::Identity()->IsReady(); }, [] { return Time::Unscaled(); },
      [] { ZibboArenaRuntime::EnsureCurrentUser(); },
      [] { return ZibboArenaRuntime::Service()->IsEventInfoStale(); },
      [] { return ZibboArenaRuntime::Service()->HasUnreadFinalRank(); });
  On(FirebaseRemoteConfigManager::OnInitialized(),
     [this] { _runner->Request(ZibboArenaMaintenanceTriggers::REMOTE_CONFIG); });
  On(ZibboArenaRuntime::ServiceReplaced(), [this] {
    SubscribeToService();
    _runner->Request(ZibboArenaMaintenanceTriggers::SERVICE_REPLACED);
  });
  SubscribeToService();
}

// The sign-in link's change is heard through the account check of every frame.
void ZibboArenaLifecycle::SubscribeToService() {
  // Drops the previous service's subscription first, so only the current service's submissions ask
  // for passes.
  _submission.Cancel();
  _subscribedService = ZibboArenaRuntime::Service();
  _submission = _subscribedService->SubmissionRequested().Subscribe(
      *this, [this] { _runner->Request(ZibboArenaMaintenanceTriggers::SUBMISSION); });
}

void ZibboArenaLifecycle::Update() {
  ZibboArenaRuntime::EnsureCurrentUser();
  const double deviceSeconds =
      static_cast<double>(DateTime::UtcNow().Ticks()) / TimeSpan::kTicksPerSecond;
  // Both clocks normally advance together, so the difference holds steady from frame to frame.
  // Setting the device clock back an hour shifts it by 3600 seconds, well past the jump limit.
  _runner->OnDeviceClock(deviceSeconds - Time::Real());
  _runner->Tick();
}

void ZibboArenaLifecycle::OnPause(bool paused) {
  if (paused) {
    _pausedAtRealtime = Time::Real();
    _pausedAtUtc = DateTime::UtcNow();
    _runner->SetAppActive(false);
    return;
  }
  double pausedFor = 0;
  if (_pausedAtRealtime && _pausedAtUtc) {
    // Takes the longer of the two measures, since either clock can fall short. If the stopwatch
    // stood still during sleep and shows 10 seconds while the device clock shows 90, the pause
    // counts as 90; if the device clock was set back, the stopwatch's figure wins.
    pausedFor = std::max(Time::Real() - *_pausedAtRealtime,
                         (DateTime::UtcNow() - *_pausedAtUtc).TotalSeconds());
  }
  // Cleared so that a resume without a new pause counts as 0 seconds and does not reuse the old
  // start.
  _pausedAtRealtime.reset();
  _pausedAtUtc.reset();
  _runner->OnResumed(pausedFor);
}

void ZibboArenaLifecycle::OnDestroy() {
  _submission.Cancel();
  if (_runner) _runner->Dispose();
}

void ZibboArenaRuntime::Initialize() { ZibboArenaLifecycle::EnsureCreated(); }

}  // namespace pondero

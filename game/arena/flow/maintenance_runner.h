#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/arena/runtime/arena_runtime.h"

namespace pondero {

namespace ZibboArenaMaintenanceTriggers {
inline constexpr auto AUTH_READY = "auth_ready";
inline constexpr auto REMOTE_CONFIG = "remote_config";
inline constexpr auto RESUME = "resume";
inline constexpr auto SUBMISSION = "submission";
inline constexpr auto RETRY = "retry";
inline constexpr auto ACCOUNT_CHANGED = "account_changed";
inline constexpr auto SERVICE_REPLACED = "service_replaced";
inline constexpr auto EVENT_WINDOW = "event_window";
inline constexpr auto FINAL_RANKS = "final_ranks";
inline constexpr auto HOME_ARRIVAL = "home_arrival";
inline constexpr auto CLOCK_CHANGED = "clock_changed";
inline constexpr auto DEBUG = "debug";
}  // namespace ZibboArenaMaintenanceTriggers

// The arena's background work, in passes that never overlap: sending scores with growing delays,
// refreshing the event window at its edges, adoption, healing rewards, and reading ranks.
class ZibboArenaMaintenanceRunner : public Owner {
 public:
  static constexpr double LongPauseSeconds = 60;
  static constexpr double EventWindowCheckInterval = 1;
  static constexpr double StaleEventInfoRecheck = 30;
  static constexpr double FinalRankCheckInterval = 2;
  static constexpr int FinalRankRequestLimit = 15;
  // A device clock that moves this far against the stopwatch has been set, or the machine slept.
  static constexpr double ClockJumpSeconds = 5;

  ZibboArenaMaintenanceRunner(std::function<std::shared_ptr<IZibboArenaMaintenanceTarget>()> target,
                              std::function<bool()> isReady,
                              std::function<double()> unscaledNowSeconds,
                              std::function<void()> beforePass = {},
                              std::function<bool()> isEventInfoStale = {},
                              std::function<bool()> hasUnreadFinalRank = {});
  ~ZibboArenaMaintenanceRunner() override { Dispose(); }

  void Request(const std::string& trigger, bool forceEventInfo = false);
  void Tick();
  void SetAppActive(bool active) { _isActive = active; }
  void OnResumed(double pausedSeconds);
  // The device's clock less the stopwatch, in seconds, as often as it is read. When it jumps, the
  // server is asked the time: the arena's clock, which runs on the stopwatch, follows its answer.
  void OnDeviceClock(double deviceMinusStopwatchSeconds);
  void Dispose();

  Task<> CurrentPass = CompletedTask();
  int PassCount = 0;
  std::string LastTrigger;
  std::optional<double> NextRetryAtSeconds;

 private:
  Task<> RunPassAsync(std::string trigger, bool force, CancellationToken token);
  void CheckEventWindow();
  void CheckFinalRanks();

  std::function<std::shared_ptr<IZibboArenaMaintenanceTarget>()> _target;
  std::function<bool()> _isReady;
  std::function<double()> _now;
  std::function<void()> _beforePass;
  std::function<bool()> _isEventInfoStale, _hasUnreadFinalRank;
  CancellationSource _disposal;
  std::optional<std::string> _pendingTrigger;
  bool _pendingForceEventInfo = false;
  bool _hasRequestedAuthReady = false;
  double _nextEventWindowCheck = 0, _nextFinalRankCheck = 0;
  int _finalRankRequests = 0;
  std::optional<double> _deviceClockOffset;
  bool _isActive = true, _isRunning = false, _isDisposed = false;
};

// The object that owns the runner for the whole process: ticks it, and turns outside events into
// its triggers.
class ZibboArenaLifecycle : public Component {
 public:
  static void EnsureCreated();
  static std::shared_ptr<ZibboArenaMaintenanceRunner> Runner();
  static void RequestMaintenance(const std::string& trigger);

  void OnCreate() override;
  void Update() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

 private:
  void SubscribeToService();

  std::shared_ptr<ZibboArenaMaintenanceRunner> _runner;
  ZibboArenaServicePtr _subscribedService;
  Subscription _submission;
  std::optional<double> _pausedAtRealtime;
  std::optional<DateTime> _pausedAtUtc;
};

}  // namespace pondero

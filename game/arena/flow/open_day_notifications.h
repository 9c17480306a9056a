#pragma once

#include <functional>
#include <memory>

#include "game/arena/model/arena_clock.h"
#include "game/arena/model/arena_config.h"
#include "game/arena/model/arena_ports.h"

namespace pondero {

struct ZibboArenaQuietHours {
  bool Enabled = true;
  int StartHour = 23, EndHour = 7;
  // A local time inside the quiet hours moves to their end.
  DateTime Apply(DateTime local) const;
};

// The local notifications that the arena hands its plan to. The notifications feature answers
// it; unwired, it is never ready and nothing is scheduled.
class INotificationScheduleSink {
 public:
  virtual ~INotificationScheduleSink() = default;
  virtual bool IsReady() { return false; }
  virtual ZibboArenaQuietHours QuietHours() { return {}; }
  virtual void CancelChannel(const std::string& channel) {}
  virtual void Schedule(const std::string& channel, const std::string& text, DateTime fireUtc,
                        const std::string& data) {}
};

namespace ZibboArenaNotificationEligibility {
bool CanNotify(const ZibboArenaConfig* config, bool isTestBuild, int reachedMainLevel,
               int failSystemStartLevel, bool allMainLevelsCompleted);
}

namespace ZibboArenaNotificationPlanner {
inline constexpr int MAX_NOTIFICATIONS = 6;
inline constexpr int SEARCH_DAYS = 60;
// The coming open days' starts, moved out of the quiet hours, later than now: six at most.
List<DateTime> Plan(DateTime nowUtc, const std::optional<ZibboArenaEventWindow>& window,
                    const std::optional<ZibboArenaTournamentSchedule>& schedule,
                    const ZibboArenaQuietHours& quiet);
DateTime ShiftOutOfQuietHours(DateTime utc, const ZibboArenaQuietHours& quiet);
}  // namespace ZibboArenaNotificationPlanner

struct ZibboArenaNotificationSchedulerDependencies {
  std::function<bool()> IsNotificationReady;
  std::function<bool()> CanNotify;
  std::function<Guid()> TournamentId;
  std::function<std::shared_ptr<IZibboArenaTournamentClient>()> Tournament;
  std::function<std::shared_ptr<IZibboArenaClock>()> Clock;
  std::function<ZibboArenaQuietHours()> QuietHours;
  std::function<std::string()> Text;
  std::shared_ptr<INotificationScheduleSink> Sink;
  std::function<Task<>(double seconds, CancellationToken)> DelayAsync;
};

// Reminds the player, at the opening of each coming open day, that the tournament is open. The
// device's notifications are touched only when the plan or its text has changed.
class ZibboArenaNotificationScheduler : public Owner {
 public:
  static constexpr auto CHANNEL_ID = "ZibboArena";
  static constexpr auto DATA = "zibbo_arena_start";
  static constexpr double ReplyFreshnessMinutes = 5;
  static constexpr double ReadyPollInterval = 1;

  explicit ZibboArenaNotificationScheduler(
      ZibboArenaNotificationSchedulerDependencies dependencies);
  static std::shared_ptr<ZibboArenaNotificationScheduler> CreateDefault(std::string textKey);

  Task<> StartAsync(CancellationToken token = {});
  Task<> RequestRunAsync();
  void Dispose();

 private:
  template <class T>
  struct Reply {
    Guid tournament;
    DateTime readAt;
    std::optional<T> value;
  };
  template <class T>
  bool IsFresh(const std::optional<Reply<T>>& reply, Guid tournament);
  Task<> RunLoopAsync();
  Task<> RunOnceAsync(CancellationToken token);
  void ApplyIfChanged(const List<DateTime>& plan, const std::string& text);

  ZibboArenaNotificationSchedulerDependencies _d;
  CancellationSource _disposal;
  std::optional<Reply<ZibboArenaEventWindow>> _nextEvent;
  std::optional<Reply<ZibboArenaTournamentSchedule>> _schedule;
  std::optional<List<DateTime>> _appliedPlan;
  std::string _appliedText;
  Task<> _requestedRuns = CompletedTask();
  bool _isRunning = false, _isRunPending = false, _isDisposed = false;
};

}  // namespace pondero

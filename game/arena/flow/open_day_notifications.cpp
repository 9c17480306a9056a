/*
 * Turns the arena's coming open days into local notifications on the device. The scheduler waits
 * until notifications are ready, and each run then checks eligibility, reads the next event and
 * its schedule, lets the planner work out fire times outside the quiet hours, and hands them to
 * the sink if they differ from what was last applied. Server replies are reused for a few minutes,
 * so repeated runs need not ask again. A request made during a run becomes a further pass of the
 * same loop, and disposal cancels the waits and ends the loop.
 */
#include "game/arena/flow/open_day_notifications.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/core/localization/localized_string.h"
#include "game/economy/event_unlock_rule.h"

namespace pondero {

DateTime ZibboArenaQuietHours::Apply(DateTime local) const {
  // Equal hours mean that there are no quiet hours, not that the whole day is quiet.
  if (!Enabled || StartHour == EndHour) return local;
  const int hour = local.Hour();
  // The end hour is outside. A range of 23 to 7 wraps past midnight, so 23 and 3 are inside while
  // 7 and 22 are not; a range of 1 to 5 takes the plain comparison.
  const bool inside = EndHour >= StartHour ? (hour >= StartHour && hour < EndHour)
                                           : (hour >= StartHour || hour < EndHour);
  if (!inside) return local;
  DateTime end = local.Date().AddHours(EndHour);
  // With an end at 7, 02:00 moves to 07:00 of the same date, but for 23:30 that time has already
  // passed, so the end is taken from the next day.
  if (end <= local) end = end.AddDays(1);
  return end.WithKind(local.Kind());
}

// A missing config throws instead of counting as not eligible. The tournament id is chosen by
// build kind, and an empty one means there is nothing to announce.
bool ZibboArenaNotificationEligibility::CanNotify(const ZibboArenaConfig* config, bool isTestBuild,
                                                  int reachedMainLevel, int failSystemStartLevel,
                                                  bool allMainLevelsCompleted) {
  if (!config) throw ArgumentError("config is required.");
  return config->Enabled && config->NotificationEnabled &&
         !config->TournamentIdFor(isTestBuild).IsEmpty() && !allMainLevelsCompleted &&
         EventUnlockRule::Evaluate(std::max(0, reachedMainLevel), config->EntryVisibilityStartLevel,
                                   config->UnlockLevel, failSystemStartLevel)
             .IsUnlocked;
}

// Quiet hours are given in local time, so the UTC time is converted, shifted and converted back.
DateTime ZibboArenaNotificationPlanner::ShiftOutOfQuietHours(DateTime utc,
                                                             const ZibboArenaQuietHours& quiet) {
  const DateTime local = utc.WithKind(DateTimeKind::Utc).ToLocal();
  DateTime moved = quiet.Apply(local);
  // An unmoved time returns the original value, not one converted back, because a local hour that
  // occurs twice when the clocks go back could come back as a different UTC time.
  if (moved == local) return utc;
  // A time that a change of the clocks skips is pushed on, an hour at a time.
  for (int i = 0; i < 3 && moved.WithKind(DateTimeKind::Local).ToUtc().ToLocal() != moved; ++i) {
    // The loop condition sends the time through UTC and back; a local time that does not exist
    // returns changed. If 02:00 is skipped, it becomes 03:00, which returns unchanged and ends the
    // loop.
    moved = moved.AddHours(1);
  }
  return moved.WithKind(DateTimeKind::Local).ToUtc();
}

List<DateTime> ZibboArenaNotificationPlanner::Plan(
    DateTime nowUtc, const std::optional<ZibboArenaEventWindow>& window,
    const std::optional<ZibboArenaTournamentSchedule>& schedule,
    const ZibboArenaQuietHours& quiet) {
  List<DateTime> plan;
  // An empty plan is a real result: when applied, it clears what was scheduled before.
  if (!window) return plan;
  List<DateTime> candidates;
  if (schedule && !schedule->OpenDays.empty()) {
    // From yesterday: its start, moved out of the night, may still lie ahead.
    const TimeSpan timeOfDay = window->StartUtc.TimeOfDay();
    // Index 0 is yesterday and index 59 is 58 days ahead, so the search ends even when no open day
    // is found.
    for (int index = 0; index < SEARCH_DAYS; ++index) {
      const DateTime day = nowUtc.Date().AddDays(index - 1);
      const DateTime candidate = (day + timeOfDay).WithKind(DateTimeKind::Utc);
      // The tournament's end is exclusive. Candidates rise by a day each, so once one reaches the
      // end the later ones would too.
      if (candidate >= schedule->TournamentEndUtc) break;
      if (schedule->OpenDays.Contains(day.Weekday())) candidates.push_back(candidate);
    }
  } else {
    candidates.push_back(window->StartUtc);
  }
  for (const DateTime candidate : candidates) {
    const DateTime moved = ShiftOutOfQuietHours(candidate, quiet);
    // The comparison uses the moved time: an opening at 23:30 last night that moved to 07:00 is
    // still kept at 01:00. Times already past do not use up the limit.
    if (moved > nowUtc && plan.Count() < MAX_NOTIFICATIONS) plan.push_back(moved);
  }
  return plan;
}

ZibboArenaNotificationScheduler::ZibboArenaNotificationScheduler(
    ZibboArenaNotificationSchedulerDependencies d)
    : _d(std::move(d)) {
  // Checks each dependency once here, so that the runs can call them without testing; the error
  // names the one that is absent.
  const auto require = [](bool present, std::string_view name) {
    if (!present) {
      throw ArgumentError(fmt::format(
          "dependencies: ZibboArenaNotificationSchedulerDependencies.{} is required.", name));
    }
  };
  require(bool(_d.IsNotificationReady), "IsNotificationReady");
  require(bool(_d.CanNotify), "CanNotify");
  require(bool(_d.TournamentId), "TournamentId");
  require(bool(_d.Tournament), "Tournament");
  require(bool(_d.Clock), "Clock");
  require(bool(_d.QuietHours), "QuietHours");
  require(bool(_d.Text), "Text");
  require(bool(_d.Sink), "Sink");
  require(bool(_d.DelayAsync), "DelayAsync");
}

namespace {

// Whatever is wired at the moment of each call.
class WiredNotificationSink final : public INotificationScheduleSink {
 public:
  bool IsReady() override { return Seam<INotificationScheduleSink>().IsReady(); }
  ZibboArenaQuietHours QuietHours() override {
    return Seam<INotificationScheduleSink>().QuietHours();
  }
  void CancelChannel(const std::string& channel) override {
    Seam<INotificationScheduleSink>().CancelChannel(channel);
  }
  void Schedule(const std::string& channel, const std::string& text, DateTime fireUtc,
                const std::string& data) override {
    Seam<INotificationScheduleSink>().Schedule(channel, text, fireUtc, data);
  }
};

}  // namespace

std::shared_ptr<ZibboArenaNotificationScheduler> ZibboArenaNotificationScheduler::CreateDefault(
    std::string textKey) {
  if (textKey.empty()) throw ArgumentError("text is required.");
  // Reads the current config at each call, so a run sees a config that changed after the scheduler
  // was made.
  const auto config = [] { return ZibboArenaRuntime::Config()->Current(); };
  const auto sink = std::make_shared<WiredNotificationSink>();
  return std::make_shared<ZibboArenaNotificationScheduler>(
      ZibboArenaNotificationSchedulerDependencies{
          [] {
            return Seam<INotificationScheduleSink>().IsReady() &&
                   ZibboArenaRuntime::Progress()->HasLevelManager();
          },
          [config] {
            const auto progress = ZibboArenaRuntime::Progress();
            return ZibboArenaNotificationEligibility::CanNotify(
                config().get(), ZibboArenaRuntime::IsTestBuild(), progress->ReachedMainLevelNo(),
                progress->FailSystemStartLevel(), progress->IsAllMainLevelsCompleted());
          },
          [config] { return config()->TournamentIdFor(ZibboArenaRuntime::IsTestBuild()); },
          [] { return ZibboArenaRuntime::Tournament(); }, [] { return ZibboArenaRuntime::Clock(); },
          [] { return Seam<INotificationScheduleSink>().QuietHours(); },
          [key = std::move(textKey)] { return LocalizedString(key).Get(); }, sink,
          [](double seconds, CancellationToken token) { return DelayRealtime(seconds, token); }});
}

void ZibboArenaNotificationScheduler::Dispose() {
  if (_isDisposed) return;
  // The flags change before the cancellation, so code that it resumes already sees the disposed
  // state. Notifications already handed to the sink are left in place.
  _isRunPending = false;
  _isDisposed = true;
  _disposal.Cancel();
}

Task<> ZibboArenaNotificationScheduler::StartAsync(CancellationToken token) {
  if (_isDisposed) co_return;
  const CancellationSource linked = CancellationSource::Linked({token, _disposal.Token()});
  try {
    while (!_d.IsNotificationReady()) {
      co_await _d.DelayAsync(ReadyPollInterval, linked.Token());
      if (linked.IsCancelled()) co_return;
    }
  } catch (const CancelledError&) {
    // A cancellation asked for by the caller or by disposal ends the wait quietly; one from
    // elsewhere goes on to the caller.
    if (linked.IsCancelled()) co_return;
    throw;
  } catch (const std::exception& error) {
    Log::Error("{}: waiting for the notifications to be ready failed: {}",
               "ZibboArenaNotificationScheduler", error.what());
    // No run is requested after a failed wait, but a later RequestRunAsync can still start one.
    co_return;
  }
  co_await RequestRunAsync();
}

Task<> ZibboArenaNotificationScheduler::RequestRunAsync() {
  if (_isDisposed) return CompletedTask();
  if (_isRunning) {
    // Three requests during one pass lead to one further pass, not three. Each caller gets the
    // task of the whole loop and so also waits for that pass.
    _isRunPending = true;
    return _requestedRuns;
  }
  _requestedRuns = RunLoopAsync();
  return _requestedRuns;
}

Task<> ZibboArenaNotificationScheduler::RunLoopAsync() {
  _isRunning = true;
  do {
    // Cleared before the pass, not after it, so that a request arriving while the pass waits on
    // the server is not lost.
    _isRunPending = false;
    try {
      co_await RunOnceAsync(_disposal.Token());
    } catch (const CancelledError&) {
      // Errors are logged and not passed on, so a failed pass does not stop a pending one.
      // Cancellation is logged only when disposal did not cause it.
      if (!_disposal.IsCancelled()) {
        Log::Error("{}: scheduling the open-day notifications failed: {}",
                   "ZibboArenaNotificationScheduler", "cancelled");
      }
    } catch (const std::exception& error) {
      Log::Error("{}: scheduling the open-day notifications failed: {}",
                 "ZibboArenaNotificationScheduler", error.what());
    }
  } while (_isRunPending && !_isDisposed);
  // Nothing is awaited between the loop's last check for a pending request and this reset, so a
  // request on the same thread cannot slip in between and be forgotten.
  _isRunning = false;
}

template <class T>
bool ZibboArenaNotificationScheduler::IsFresh(const std::optional<Reply<T>>& reply,
                                              Guid tournament) {
  if (!reply || reply->tournament != tournament) return false;
  const TimeSpan age = _d.Clock()->UtcNow() - reply->readAt;
  // A negative age, as after the clock was set back, counts as stale. With the limit of five
  // minutes, a reply aged 4:59 is reused and one aged 5:00 is read again.
  return age >= TimeSpan::Zero() && age < TimeSpan::FromMinutes(ReplyFreshnessMinutes);
}

Task<> ZibboArenaNotificationScheduler::RunOnceAsync(CancellationToken token) {
  if (_isDisposed || !_d.IsNotificationReady()) co_return;
  if (!_d.CanNotify()) {
    // A player who is no longer eligible gets an empty plan, which cancels the channel's earlier
    // notifications.
    ApplyIfChanged({}, {});
    co_return;
  }
  const Guid id = _d.TournamentId();
  if (!IsFresh(_nextEvent, id)) {
    const auto reply = co_await _d.Tournament()->GetNextEventAsync(id, token);
    // A failed read leaves the last applied plan on the device and the next run tries again.
    if (!reply.IsSuccess()) co_return;
    // The clock is given the server's time first, so the read time below and the plan's idea of
    // now are both taken after it.
    if (reply.Value) _d.Clock()->Observe(reply.Value->ServerNowUtc);
    // A successful reply without an event is kept too, and saves a repeated read just as one with
    // an event does.
    _nextEvent = Reply<ZibboArenaEventWindow>{id, _d.Clock()->UtcNow(), reply.Value};
  }
  std::optional<ZibboArenaTournamentSchedule> schedule;
  if (_nextEvent->value) {
    if (!IsFresh(_schedule, id)) {
      const auto reply = co_await _d.Tournament()->GetTournamentScheduleAsync(id, token);
      if (!reply.IsSuccess()) co_return;
      _schedule = Reply<ZibboArenaTournamentSchedule>{id, _d.Clock()->UtcNow(), reply.Value};
    }
    schedule = _schedule->value;
  }
  // The replies may have arrived after disposal; stopping here keeps the device's notifications
  // untouched.
  token.ThrowIfCancelled();
  const std::string text = _d.Text();
  if (text.empty()) co_return;
  ApplyIfChanged(ZibboArenaNotificationPlanner::Plan(_d.Clock()->UtcNow(), _nextEvent->value,
                                                     schedule, _d.QuietHours()),
                 text);
}

void ZibboArenaNotificationScheduler::ApplyIfChanged(const List<DateTime>& plan,
                                                     const std::string& text) {
  // For an empty plan the text does not matter, since nothing would show it. A new scheduler has
  // no applied plan, so its first call goes through even with an empty one.
  if (_appliedPlan && *_appliedPlan == plan && (plan.empty() || text == _appliedText)) return;
  // Forgotten before the sink is touched and set again only after the last Schedule. If the sink
  // throws halfway, the next run cannot take the partial schedule for a finished one.
  _appliedPlan.reset();
  _d.Sink->CancelChannel(CHANNEL_ID);
  for (const DateTime time : plan) _d.Sink->Schedule(CHANNEL_ID, text, time, DATA);
  _appliedPlan = plan;
  _appliedText = text;
}

}  // namespace pondero

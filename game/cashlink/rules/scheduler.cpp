/*
 * Decides when the offer may open by itself and computes the state to store after a show. Both
 * functions are pure: the caller passes in the time and level and keeps the state that RecordShow
 * returns, which the next ShouldAutoShow needs.
 */
#include "game/cashlink/rules/scheduler.h"

#include <algorithm>

namespace pondero {
namespace {

int64_t DayNumber(DateTime time) { return time.Ticks() / TimeSpan::kTicksPerDay; }

bool SameDay(DateTime a, DateTime b) { return DayNumber(a) == DayNumber(b); }

}  // namespace

SchedulerConfig SchedulerConfig::From(const CommonConfig& common) {
  return {.StartLevel = common.StartLevel,
          .ReshowAfterDays = common.ReshowAfterDays,
          .ReshowIntervalDays = common.ReshowIntervalDays,
          .DailyShowCount = common.DailyShowCount,
          .LevelInterval = common.LevelInterval,
          .SessionDelay = TimeSpan::FromMinutes(std::max(0, common.SessionDelayMinutes))};
}

namespace CashLinkScheduler {

SchedulerState Normalize(SchedulerState state) {
  // A first show without a date gives no day to count from, so it is treated as never shown.
  if (state.FirstShowDone && state.FirstShowDateUtc.Ticks() == 0) state.FirstShowDone = false;
  return state;
}

bool ShouldAutoShow(const SchedulerConfig& config, SchedulerState state, DateTime nowUtc, int level,
                    TimeSpan sessionElapsed) {
  state = Normalize(state);
  // The first show waits only for the level; the day, cap and session rules apply to later ones.
  if (!state.FirstShowDone) return level >= config.StartLevel;
  // With the defaults and a first show on day 100, day 103 gives 0 and day 110 gives 7, both
  // allowed; day 105 gives 2 and is refused.
  const int64_t sinceReshowDay =
      DayNumber(nowUtc) - DayNumber(state.FirstShowDateUtc) - config.ReshowAfterDays;
  if (sinceReshowDay < 0 || config.ReshowIntervalDays < 1) return false;
  if (sinceReshowDay % config.ReshowIntervalDays != 0) return false;
  // The stored count belongs to the last show's day, so on a new day it reads as zero.
  const int shows = SameDay(state.LastShowDateUtc, nowUtc) ? state.ShowsToday : 0;
  if (shows >= config.DailyShowCount) return false;
  // Widened to 64 bits so that the subtraction cannot overflow.
  if (int64_t{level} - state.LastShowLevel < config.LevelInterval) return false;
  return sessionElapsed >= config.SessionDelay;
}

SchedulerState RecordShow(SchedulerState state, DateTime nowUtc, int level,
                          const std::string& providerId) {
  state = Normalize(state);
  if (!state.FirstShowDone) {
    // The first show counts toward no day's cap.
    state.FirstShowDateUtc = nowUtc;
    state.FirstShowDone = true;
    state.ShowsToday = 0;
  } else {
    state.ShowsToday = SameDay(state.LastShowDateUtc, nowUtc) ? state.ShowsToday + 1 : 1;
  }
  state.LastShowLevel = level;
  state.LastShownProviderId = providerId;
  state.LastShowDateUtc = nowUtc;
  return state;
}

}  // namespace CashLinkScheduler
}  // namespace pondero

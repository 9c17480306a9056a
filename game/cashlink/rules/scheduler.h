#pragma once

#include <string>

#include "engine/base/date_time.h"
#include "game/cashlink/config/cash_link_config.h"
#include "game/libs/prelude.h"

namespace pondero {

struct SchedulerConfig {
  int StartLevel = 10, ReshowAfterDays = 3, ReshowIntervalDays = 7, DailyShowCount = 2,
      LevelInterval = 3;
  TimeSpan SessionDelay;
  static SchedulerConfig From(const CommonConfig& common);
};

// The cadence of the automatic offer, as the state store keeps it.
struct SchedulerState {
  bool FirstShowDone = false;
  DateTime FirstShowDateUtc, LastShowDateUtc;  // the zero date-time is unset
  int ShowsToday = 0, LastShowLevel = 0;
  std::string LastShownProviderId;
  bool operator==(const SchedulerState&) const = default;
};

// When the link popup may open by itself. Days are UTC calendar days.
namespace CashLinkScheduler {
SchedulerState Normalize(SchedulerState state);
bool ShouldAutoShow(const SchedulerConfig& config, SchedulerState state, DateTime nowUtc, int level,
                    TimeSpan sessionElapsed);
SchedulerState RecordShow(SchedulerState state, DateTime nowUtc, int level,
                          const std::string& providerId);
}  // namespace CashLinkScheduler

}  // namespace pondero

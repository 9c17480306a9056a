#pragma once

#include <set>

#include "engine/base/date_time.h"
#include "game/quest/model/quest_config.h"

namespace pondero {

// The quest days on which runs open. A quest day runs from one daily start (UTC) to the next, and
// is named by the weekday of its start.
class ZibboQuestWeeklySchedule {
 public:
  // ISO weekdays; none that is valid stands for every day.
  ZibboQuestWeeklySchedule(const List<int>& isoDays, int dayStartHour, int dayStartMinute);
  static ZibboQuestWeeklySchedule FromConfig(const ZibboQuestEventConfig& config) {
    return {config.ActiveDays, config.DailyStartHourUtc, config.DailyStartMinuteUtc};
  }

  DateTime GetDayStartUtc(DateTime utc) const;
  bool IsOpenAt(DateTime utc) const;
  // The instant itself when open, else the start of the next open quest day.
  DateTime GetNextOpeningAtOrAfter(DateTime utc) const;

  static bool IsValidIsoDay(int isoDay) { return isoDay >= 1 && isoDay <= 7; }
  static DayOfWeek ToDayOfWeek(int isoDay) { return static_cast<DayOfWeek>(isoDay % 7); }
  static int ToIsoDay(DayOfWeek day) {
    return day == DayOfWeek::Sunday ? 7 : static_cast<int>(day);
  }
  // Relabels, never converts: quest instants are UTC whatever they were marked.
  static DateTime AsUtc(DateTime value) { return value.WithKind(DateTimeKind::Utc); }

 private:
  std::set<DayOfWeek> _openDays;
  int _hour, _minute;
};

}  // namespace pondero

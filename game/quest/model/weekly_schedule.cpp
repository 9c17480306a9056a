/*
 * Maps an instant to the start of its quest day, then looks up that start's weekday among the open
 * days.
 */
#include "game/quest/model/weekly_schedule.h"

namespace pondero {

ZibboQuestWeeklySchedule::ZibboQuestWeeklySchedule(const List<int>& isoDays, int dayStartHour,
                                                   int dayStartMinute)
    : _hour(dayStartHour), _minute(dayStartMinute) {
  for (const int day : isoDays)
    if (IsValidIsoDay(day)) _openDays.insert(ToDayOfWeek(day));
  if (_openDays.empty())
    for (const int day : ZibboQuestEventConfig::DefaultActiveDays())
      _openDays.insert(ToDayOfWeek(day));
}

DateTime ZibboQuestWeeklySchedule::GetDayStartUtc(DateTime utc) const {
  utc = AsUtc(utc);
  const DateTime start = utc.Date() + TimeSpan::FromHours(_hour) + TimeSpan::FromMinutes(_minute);
  // With an 08:00 start, Tuesday 07:59 still belongs to Monday's quest day.
  return utc < start ? start.AddDays(-1) : start;
}

bool ZibboQuestWeeklySchedule::IsOpenAt(DateTime utc) const {
  return _openDays.contains(GetDayStartUtc(utc).Weekday());
}

DateTime ZibboQuestWeeklySchedule::GetNextOpeningAtOrAfter(DateTime utc) const {
  utc = AsUtc(utc);
  if (IsOpenAt(utc)) return utc;
  const DateTime dayStart = GetDayStartUtc(utc);
  // Counts from the quest day's start, not from utc: with only Monday open from 08:00, Monday
  // 07:00 lies in Sunday's quest day, and one day on gives Monday 08:00.
  for (int days = 1; days <= 7; ++days) {
    const DateTime next = dayStart.AddDays(days);
    if (_openDays.contains(next.Weekday())) return next;
  }
  return utc;
}

}  // namespace pondero

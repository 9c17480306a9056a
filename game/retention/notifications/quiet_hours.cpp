/*
 * Moves a fire time that falls in the quiet hours to the hour at which they end.
 */
#include "game/retention/notifications/quiet_hours.h"

namespace pondero {

DateTime QuietHoursSettings::Apply(DateTime fireTime) const {
  if (!Enabled || StartHour == EndHour) return fireTime;
  const int hour = fireTime.Hour();
  const bool isQuiet = StartHour < EndHour ? StartHour <= hour && hour < EndHour
                                           : hour >= StartHour || hour < EndHour;
  if (!isQuiet) return fireTime;
  // With 22 to 8, 03:00 moves to 08:00 that day, but 23:30 is past that day's 08:00 and moves to
  // the next day's.
  const DateTime end = fireTime.Date().AddHours(EndHour);
  return fireTime < end ? end : end.AddDays(1);
}

}  // namespace pondero

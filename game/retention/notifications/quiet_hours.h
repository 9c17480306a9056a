#pragma once

#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "game/libs/prelude.h"

namespace pondero {

// Hours of the night in which no notification fires; one planned then waits for their end.
struct QuietHoursSettings {
  bool Enabled = false;
  int StartHour = 0;
  int EndHour = 0;

  // From StartHour:00 to EndHour:00, over midnight when the start is the later hour. Never earlier.
  DateTime Apply(DateTime fireTime) const;
  bool operator==(const QuietHoursSettings&) const = default;
};

}  // namespace pondero

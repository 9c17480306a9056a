#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

// "hh:mm:ss" of the daily gift's countdown: hours of the day, so whole days do not show.
inline std::string DailyGiftCountdownText(engine::TimeSpan time) {
  return fmt::format("{:02}:{:02}:{:02}", time.Hours(), time.Minutes(), time.Seconds());
}

}  // namespace pondero

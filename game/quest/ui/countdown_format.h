#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "game/libs/prelude.h"

namespace pondero::ZibboQuestCountdownFormatter {

// "25:03:04": whole hours (not wrapped at a day), minutes and seconds left; "" with no target.
inline std::string Format(DateTime nowUtc, std::optional<DateTime> targetUtc) {
  if (!targetUtc) return "";
  const int64_t ticks =
      targetUtc->WithKind(DateTimeKind::Utc).Ticks() - nowUtc.WithKind(DateTimeKind::Utc).Ticks();
  if (ticks <= 0) return "00:00:00";
  const int64_t seconds = ticks / TimeSpan::kTicksPerSecond;
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace pondero::ZibboQuestCountdownFormatter

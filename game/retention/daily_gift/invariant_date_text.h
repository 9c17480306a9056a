#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "game/libs/prelude.h"

namespace pondero::InvariantDateText {

// "06/02/2025 13:05:09": month, day, year, and the time in whole seconds, with no zone.
std::string Format(DateTime utc);
// As UTC. Nothing for text of another shape.
std::optional<DateTime> TryParse(std::string_view text);
// Exactly "yyyy-MM-dd".
std::optional<DateTime> TryParseDate(std::string_view text);

}  // namespace pondero::InvariantDateText

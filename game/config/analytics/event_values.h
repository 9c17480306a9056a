/*
 * Turns level and stage numbers and possibly empty texts into the strings that events carry.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

// How analytics events write their values.
namespace pondero::EventValues {

inline constexpr std::string_view Unknown = "unknown";

// Pads but does not cut: 7 gives "0007", 12345 stays "12345".
inline std::string Level(int levelNo) { return fmt::format("{:04}", levelNo); }
inline std::string Stage(int stageNo) { return fmt::format("{:02}", stageNo); }
inline std::string_view OrUnknown(std::string_view text) { return text.empty() ? Unknown : text; }

}  // namespace pondero::EventValues

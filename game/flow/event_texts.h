#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

// How the flows write values into analytics events.
namespace pondero::FlowEventText {

inline std::string LevelNo(int levelNo) { return fmt::format("{:04}", levelNo); }

inline std::string OrUnknown(std::string_view text) {
  return std::string(text.empty() ? "unknown" : text);
}

}  // namespace pondero::FlowEventText

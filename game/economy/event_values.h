/*
 * Formats analytics values as text with leading zeros, so that level 7 is 0007 and stage 7 is 07.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "game/core/helpers/firebase_constants.h"

// How analytics events write their values.
namespace pondero::EventValues {

inline std::string Level(int levelNo) { return fmt::format("{:04}", levelNo); }
inline std::string Stage(int stageNo) { return fmt::format("{:02}", stageNo); }
// Returns a view, so the text must outlive it.
inline std::string_view OrUnknown(std::string_view text) {
  return text.empty() ? FirebaseConstants::UNKNOWN : text;
}

}  // namespace pondero::EventValues

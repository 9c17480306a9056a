/*
 * Splits a level id into its type and number by trying each known prefix in turn.
 */
#include "game/core/services/level_identity.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace pondero {

LevelInfo LevelInfo::Parse(std::string_view levelID) {
  for (const auto& [type, prefix] : {std::pair(LevelType::Main, kMainLevelIDPrefix),
                                     std::pair(LevelType::Daily, kDailyLevelIDPrefix)}) {
    if (!levelID.starts_with(prefix)) continue;
    // "main_12" loses its five-character prefix and gives {Main, 12}. If no number can be read,
    // the loop goes on and ends at the error.
    if (const auto number = ParseInt(levelID.substr(prefix.size()))) return {type, *number};
  }
  Log::Error("ParseLevelTypeAndIDNo --> levelID format is wrong! Received: '{}'", levelID);
  return {};
}

}  // namespace pondero

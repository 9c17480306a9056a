/*
 * Turns a level and a stage number into the document's text key, and parses such a key back into
 * two positive numbers.
 */
#include "game/social/cloud/stage_ref.h"

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace pondero {

// Checks nothing: Encode(0, 3) gives "0_3", which TryParse refuses.
std::string StageRef::Encode(int levelNo, int stageNo) {
  return fmt::format("{}_{}", levelNo, stageNo);
}

bool StageRef::TryParse(std::string_view text, int& levelNo, int& stageNo) {
  // Cleared first, so that a failed parse leaves 0 in both, which no accepted key can give.
  levelNo = stageNo = 0;
  const size_t underscore = text.find('_');
  if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == text.size())
    return false;
  const std::optional<int> level = engine::ParseInt(text.substr(0, underscore));
  const std::optional<int> stage = engine::ParseInt(text.substr(underscore + 1));
  if (!level || !stage || *level <= 0 || *stage <= 0) return false;
  levelNo = *level;
  stageNo = *stage;
  return true;
}

}  // namespace pondero

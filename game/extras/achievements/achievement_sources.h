#pragma once

#include "engine/base/event.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"

namespace pondero {

// What achievements hear from features above them: the daily gift and the quest. app/wiring
// joins them; unwired, a player has claimed no gift and won no quest.
class IAchievementSources {
 public:
  virtual ~IAchievementSources() = default;
  // Gifts claimed in the current streak.
  virtual int ClaimedGiftCount() { return 0; }
  // Raised on each change of the daily gift's state, and on each quest run won.
  Event<> giftStateChanged;
  Event<> questRunWon;
};

}  // namespace pondero

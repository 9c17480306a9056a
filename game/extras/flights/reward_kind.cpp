/*
 * Maps a booster type to the kind of reward icon that stands for it; a type without a case throws
 * OutOfRangeError.
 */
#include "game/extras/flights/reward_kind.h"

#include "engine/base/error.h"

namespace pondero {

RewardKind RewardKinds::Of(BoosterType type) {
  switch (type) {
    case BoosterType::Hint:
      return RewardKind::Hint;
    case BoosterType::SuperHint:
      return RewardKind::SuperHint;
    case BoosterType::Skip:
      return RewardKind::Skip;
  }
  throw OutOfRangeError("type: No reward kind for this booster.");
}

}  // namespace pondero

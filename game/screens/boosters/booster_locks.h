#pragma once

#include "engine/async/task.h"
#include "engine/base/error.h"
#include "game/config/records/booster_type.h"
#include "game/libs/prelude.h"

namespace pondero {

// Picks the one of three values that belongs to a booster.
template <class T>
T ForBooster(BoosterType booster, T hint, T superHint, T skip) {
  switch (booster) {
    case BoosterType::Hint:
      return hint;
    case BoosterType::SuperHint:
      return superHint;
    case BoosterType::Skip:
      return skip;
  }
  throw OutOfRangeError("No pack is sold for this booster.");
}

// A booster is locked while the reached main level is below its unlock level.
namespace BoosterLocks {

int ProgressionLevelNo();
int UnlockLevelFor(BoosterType booster);
inline int LevelToCompleteForUnlock(int unlockLevel) { return unlockLevel - 1; }
inline bool IsLocked(BoosterType booster) { return ProgressionLevelNo() < UnlockLevelFor(booster); }
// Names the level that has to be completed first.
Task<> ShowUnlockWarningAsync(BoosterType booster);

}  // namespace BoosterLocks
}  // namespace pondero

/*
 * Works out from the main level progress and the booster config when a booster opens, and shows
 * the warning for a locked one.
 */
#include "game/screens/boosters/booster_locks.h"

#include "game/config/records/booster_configs.h"
#include "game/level/level_manager.h"
#include "game/screens/popups/notices.h"

namespace pondero::BoosterLocks {

int ProgressionLevelNo() { return LevelManager::ReachedLevelNo(LevelType::Main); }

int UnlockLevelFor(BoosterType booster) {
  const BoosterConfig& config = BoosterConfigs::Config();
  return ForBooster(booster, config.hintUnlockLevel, config.superHintUnlockLevel,
                    config.skipUnlockLevel);
}

Task<> ShowUnlockWarningAsync(BoosterType booster) {
  // A booster that unlocks at level 10 makes the warning name level 9.
  return UnlockWarningPopup::InitializeAndShowAsync(
      LevelToCompleteForUnlock(UnlockLevelFor(booster)));
}

}  // namespace pondero::BoosterLocks

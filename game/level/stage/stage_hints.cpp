/*
 * Works out how many of the current stage's hints are still locked, from the length of the
 * localized hint list and the unlocked count that LevelManager gives.
 */
#include "game/level/stage/stage_hints.h"

#include "game/core/localization/localization_helper.h"
#include "game/level/level_manager.h"

namespace pondero::StageHints {

int ResolveUnlockedCount(bool allHintsUnlocked, int storedCount, int totalHintCount) {
  return allHintsUnlocked ? totalHintCount : storedCount;
}

// Clamped at both ends: of 3 hints, an unlocked count of -1 leaves 3 and one of 5 leaves 0.
int RemainingHintCount(int unlockedCount, int totalHintCount) {
  return std::max(totalHintCount - std::max(unlockedCount, 0), 0);
}

int RemainingHintsInCurrentStage() {
  const int stageNo = LevelManager::CurrentStageNo();
  if (stageNo < 1) return 0;
  const int total =
      LocalizationHelper::GetLocalizedHintList(LevelManager::CurrentLevelID(), stageNo).Count();
  const int unlocked = ResolveUnlockedCount(LevelManager::AreAllHintsUnlockedForCurrentLevel(),
                                            LevelManager::GetUnlockedHintCount(stageNo), total);
  return RemainingHintCount(unlocked, total);
}

}  // namespace pondero::StageHints

#pragma once

#include <vector>

#include "game/extras/achievements/achievement_ids.h"

namespace pondero {

// The device's record of achievements, which comes before the games service's: an unlock the
// service confirmed, the steps counted here, and the unlocks still to send. Each write is flushed.
struct AchievementLocalState {
  static constexpr std::string_view KEY_PREFIX = "com.tarvo.achievements.";
  static constexpr std::string_view PENDING_UNLOCKS_KEY = "com.tarvo.achievements.pendingUnlocks";

  static bool IsUnlocked(AchievementType type);
  static void MarkUnlocked(AchievementType type);
  static int GetProgress(AchievementType type);
  static void SetProgress(AchievementType type, int progress);
  static void AddPendingUnlock(AchievementType type);
  static void RemovePendingUnlock(AchievementType type);
  // Pieces that name no achievement, by name or by number, are dropped.
  static std::vector<AchievementType> GetPendingUnlocks();
  static void SavePendingUnlocks(const std::vector<AchievementType>& types);
  static void Reset(AchievementType type);
};

}  // namespace pondero

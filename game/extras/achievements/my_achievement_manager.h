#pragma once

#include "game/extras/achievements/achievement_ids.h"

namespace pondero {

// Turns what the player does into achievements, and derives them again from saved progress
// (an existing save, a cloud restore) where there is some.
class MyAchievementManager {
 public:
  static void Init();
  static void OnCloudRestored();
  static void ResetLocalState();
  // For tests: forgets the subscriptions.
  static void Clear();

 private:
  static void BackfillExistingProgress();
  static void SyncMainAchievements();
  static void SyncDailyGiftAchievements();
  static void SyncCounterFloor(AchievementType type, int absoluteValue);
};

}  // namespace pondero

#pragma once

#include <memory>

#include "game/extras/achievements/achievement_service.h"

namespace pondero {

// The one door to achievements. Before Init, all but the local reads do nothing.
class AchievementManager {
 public:
  static void Init();
  static bool IsAuthenticated();
  static void SignIn();
  static void Unlock(AchievementType type);
  static void Increment(AchievementType type, int steps);
  static void ShowAchievementsUI();
  static int GetLocalProgress(AchievementType type);
  static bool IsUnlockedLocally(AchievementType type);
  static void ResetLocalState();
  // For tests: forgets the service.
  static void Clear();
};

}  // namespace pondero

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/enum_names.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class AchievementType {
  FirstPondero,
  LightBulbCollector,
  GettingTheHangOfIt,
  ZibboWarmUp,
  NoMistakesAllowed,
  Master,
  FlawlessStreak,
  StageHunter,
  CenturyZibbo,
  ToErrIsHuman,
  FirstCluePlease,
  HintBeginner,
  HintExplorer,
  HintEnthusiast,
  HintAddict,
  HintManiac,
  DailyStarter,
  ThreeDayStreak,
  SevenDayStreak,
  ZibboQuestVictor,
};
ENUM_NAMES(AchievementType, FirstPondero, LightBulbCollector, GettingTheHangOfIt, ZibboWarmUp,
           NoMistakesAllowed, Master, FlawlessStreak, StageHunter, CenturyZibbo, ToErrIsHuman,
           FirstCluePlease, HintBeginner, HintExplorer, HintEnthusiast, HintAddict, HintManiac,
           DailyStarter, ThreeDayStreak, SevenDayStreak, ZibboQuestVictor)

constexpr int kAchievementCount = 20;

// The table of achievements: their ids on the two games services and their targets.
struct AchievementIds {
  static std::string Name(AchievementType type);
  // The id registered with the phone's games service.
  static std::optional<std::string> GetAndroidId(AchievementType type);
  static std::optional<std::string> GetIosId(AchievementType type);
  // 0 for an achievement that unlocks in one go.
  static int GetTarget(AchievementType type);
  static std::optional<AchievementType> GetTypeFromIosId(std::string_view id);
  // Its texts: "achievements.<snake name>.title" and ".text".
  static std::string TextKey(AchievementType type);
};

AchievementType AchievementAt(int value);

}  // namespace pondero

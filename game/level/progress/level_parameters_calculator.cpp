/*
 * Keeps one global record of the level's start time and bulb spending, which a level start resets
 * and the static functions read and update.
 */
#include "game/level/progress/level_parameters_calculator.h"

#include <limits>

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "game/level/level_manager.h"

namespace pondero {
namespace {

struct LevelParameters {
  double startTime = 0;
  int64_t bulbSpent = 0;
};

}  // namespace

REGISTER_COMPONENT(LevelParametersCalculator);

double LevelParametersCalculator::DurationInSeconds() {
  // Rounds by way of hundredths: 12.3456 becomes 1234.56, then 1235, then 12.35.
  return std::nearbyint((Time::Now() - Global<LevelParameters>().startTime) * 100) / 100;
}

int LevelParametersCalculator::BulbSpent() {
  return static_cast<int>(
      std::min<int64_t>(Global<LevelParameters>().bulbSpent, std::numeric_limits<int>::max()));
}

void LevelParametersCalculator::OnBulbCountChanged(int previous, int current) {
  // Only drops add up, and gains do not offset them: 10 to 7, up to 12, then down to 11 makes 3 +
  // 1 = 4 spent.
  if (previous > current) Global<LevelParameters>().bulbSpent += int64_t{previous} - current;
}

void LevelParametersCalculator::OnCreate() {
  On(LevelManager::OnLevelStarted, [] { Global<LevelParameters>() = {Time::Now(), 0}; });
}

}  // namespace pondero

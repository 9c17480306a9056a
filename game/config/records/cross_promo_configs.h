/*
 * Holds the first level and the spacing for cross-promotion, and puts the defaults back for values
 * out of range.
 */
#pragma once

#include "game/config/remote/remote_json_config.h"

namespace pondero {

// Which level ends advertise the studio's other games.
struct CrossPromoConfig {
  static constexpr int DefaultStartLevel = 2;
  static constexpr int DefaultIntervalLevels = 2;

  int startLevel = DefaultStartLevel;
  int intervalLevels = DefaultIntervalLevels;

  static constexpr bool kNullMeansAbsent = true;
  JSON_SNAKE_FIELDS(startLevel, intervalLevels)

  void AfterRead() {
    // A start of 0 is allowed, while -1 becomes 2.
    if (startLevel < 0) startLevel = DefaultStartLevel;
    // Levels cannot be 0 apart, so an interval of 0 becomes 2.
    if (intervalLevels < 1) intervalLevels = DefaultIntervalLevels;
  }
};

struct CrossPromoConfigs
    : RemoteRecord<CrossPromoConfigs, FRCController::CrossPromoConfigJson, CrossPromoConfig> {};

}  // namespace pondero

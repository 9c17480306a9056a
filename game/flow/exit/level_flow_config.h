/*
 * Holds the remote settings for the home route and the limits of a stop, with defaults that
 * AfterRead falls back on. LevelFlowConfigs ties the record to its remote entry, and callers read
 * the current values through its Config().
 */
#pragma once

#include <string>

#include "engine/base/json_fields.h"
#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

// From which level the player goes home between levels, and how much one stop may show.
struct LevelFlowConfig {
  static constexpr bool DEFAULT_ENABLED = true;
  static constexpr int DEFAULT_HOME_RETURN_START_LEVEL = 3;
  static constexpr int DEFAULT_MAX_STEPS_PER_STOP = 3;
  static constexpr int DEFAULT_MAX_PAGES_PER_STOP = 2;

  bool enabled = DEFAULT_ENABLED;
  int homeReturnStartLevel = DEFAULT_HOME_RETURN_START_LEVEL;
  int maxStepsPerStop = DEFAULT_MAX_STEPS_PER_STOP;
  int maxPagesPerStop = DEFAULT_MAX_PAGES_PER_STOP;  // May be 0.

  static constexpr bool kNullMeansAbsent = true;
  JSON_SNAKE_FIELDS(enabled, homeReturnStartLevel, maxStepsPerStop, maxPagesPerStop)
  void AfterRead() {
    SanitizePositive(*this,
                     {&LevelFlowConfig::homeReturnStartLevel, &LevelFlowConfig::maxStepsPerStop});
    // Zero is a valid page limit, so this field is kept out of the positive check above: 0 stays
    // 0, while -1 becomes 2.
    if (maxPagesPerStop < 0) maxPagesPerStop = DEFAULT_MAX_PAGES_PER_STOP;
  }
};

struct LevelFlowConfigs
    : RemoteRecord<LevelFlowConfigs, FRCController::LevelFlowConfigJson, LevelFlowConfig> {};

}  // namespace pondero

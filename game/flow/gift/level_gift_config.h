/*
 * Holds the remote settings of the level gift; by default, first completing main level 2 earns 500
 * bulbs.
 */
#pragma once

#include "engine/base/json_fields.h"
#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

struct LevelGiftConfig {
  static constexpr bool DEFAULT_ENABLED = true;
  static constexpr int DEFAULT_LEVEL = 2;
  static constexpr int DEFAULT_BULB = 500;

  // Turning this off also keeps back a gift already earned. Its stored state stays, so turning it
  // on again makes it due.
  bool enabled = DEFAULT_ENABLED;
  int level = DEFAULT_LEVEL;  // The main level that earns it.
  int bulb = DEFAULT_BULB;

  static constexpr bool kNullMeansAbsent = true;
  JSON_FIELDS(enabled, level, bulb)
  void AfterRead() { SanitizePositive(*this, {&LevelGiftConfig::level, &LevelGiftConfig::bulb}); }
};

struct LevelGiftConfigs
    : RemoteRecord<LevelGiftConfigs, FRCController::LevelGiftConfigJson, LevelGiftConfig> {};

}  // namespace pondero

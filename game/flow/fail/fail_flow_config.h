/*
 * Holds the remotely configured price and ad switch for continuing, which the coordinator reads
 * anew for each round.
 */
#pragma once

#include "engine/base/json_fields.h"
#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"

namespace pondero {

// What it takes to go on after the last token.
struct FailFlowConfig {
  static constexpr int DefaultBulbContinueCost = 900;
  // While this is off, no round offers the ad, even when one is ready, and the popup shows its
  // bulb-only layout.
  static constexpr bool DefaultRewardedContinueEnabled = false;

  int bulbContinueCost = DefaultBulbContinueCost;
  bool rewardedContinueEnabled = DefaultRewardedContinueEnabled;

  JSON_SNAKE_FIELDS(bulbContinueCost, rewardedContinueEnabled)
  void AfterRead() { SanitizePositive(*this, {&FailFlowConfig::bulbContinueCost}); }
};

struct FailFlowConfigs
    : RemoteRecord<FailFlowConfigs, FRCController::FailFlowConfigJson, FailFlowConfig> {};

}  // namespace pondero

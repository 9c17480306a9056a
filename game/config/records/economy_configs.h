/*
 * Holds the bulb economy's defaults, which stand until the remote record replaces them.
 */
#pragma once

#include "game/config/remote/remote_json_config.h"

namespace pondero {

// Amounts and prices, in bulbs.
struct EconomyConfig {
  // The floor that AfterRead applies; 90 bulbs times 2 is 180.
  static constexpr int MIN_LEVEL_END_REWARD_MULTIPLIER = 2;

  int initialBulb = 500;
  int rewardedBulb = 900;
  int refillOneLifePrice = 900;
  // Dearer than three single refills (2700), cheaper than four (3600).
  int refillAllLivesPrice = 3000;
  int socialMediaPrize = 1000;
  int levelEndReward = 90;
  int levelEndRewardMultiplier = 2;  // For claiming it with a rewarded ad.

  std::string ToJsonWithLevelEndReward(int reward, int multiplier) const;

  // A new amount must be listed here to be read, and in AfterRead to be sanitized.
  JSON_SNAKE_FIELDS(initialBulb, rewardedBulb, refillOneLifePrice, refillAllLivesPrice,
                    socialMediaPrize, levelEndReward, levelEndRewardMultiplier)
  void AfterRead();
};

struct EconomyConfigs
    : RemoteRecord<EconomyConfigs, FRCController::EconomyConfigJson, EconomyConfig> {};

}  // namespace pondero

/*
 * Corrects the economy's figures after reading, and writes them out as JSON with another level-end
 * reward.
 */
#include "game/config/records/economy_configs.h"

#include <algorithm>

namespace pondero {

std::string EconomyConfig::ToJsonWithLevelEndReward(int reward, int multiplier) const {
  // Works on a copy, so this config keeps its own reward.
  EconomyConfig changed = *this;
  changed.levelEndReward = reward;
  changed.levelEndRewardMultiplier = multiplier;
  return ToJsonText(changed);
}

void EconomyConfig::AfterRead() {
  using C = EconomyConfig;
  SanitizePositive(*this, {&C::initialBulb, &C::rewardedBulb, &C::refillOneLifePrice,
                           &C::refillAllLivesPrice, &C::socialMediaPrize, &C::levelEndReward});
  // A multiplier of 1 becomes 2; 5 stays.
  levelEndRewardMultiplier = std::max(levelEndRewardMultiplier, MIN_LEVEL_END_REWARD_MULTIPLIER);
}

}  // namespace pondero

#pragma once

#include <memory>

#include "game/economy/rewards/event_reward_service.h"

namespace pondero {

// The one ledger that all the game's events share.
class MyEventRewardsManager {
 public:
  static EventRewardService& Service();
  // Once the countdowns have been restored.
  static Task<> ApplyOwedTimedRewardsAsync();

  static void Reset() { OverrideForTesting(nullptr); }
  static void OverrideForTesting(std::shared_ptr<EventRewardService> service);

 private:
  static std::shared_ptr<EventRewardService> CreateService();
};

}  // namespace pondero

#pragma once

#include "game/economy/rewards/bulb_reward_claims.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_types.h"

namespace pondero {

// Each claim of the streak is a record of the event-reward ledger, so that it is paid once even if
// the game stops between paying and finishing it.
class DailyGiftEventRewardDelivery final : public IDailyGiftRewardDelivery {
 public:
  static constexpr auto EVENT_ID = "daily_gift";
  static constexpr auto REWARDED_SOURCE = "daily_gift_ad";

  explicit DailyGiftEventRewardDelivery(
      std::function<EventRewardService&()> rewards = MyEventRewardsManager::Service);

  bool Deliver(const std::string& rewardId, int amount, bool isRewarded) override;
  std::optional<DateTime> GetPaidClaimTimeUtc(const std::string& rewardId) override;
  void Acknowledge(const std::string& rewardId) override { _claims.Acknowledge(rewardId); }

  // What the latest delivery paid that had not been paid before; then 0.
  int TakePaidBulbs() { return std::exchange(_paidBulbs, 0); }

 private:
  BulbRewardClaims _claims;
  int _paidBulbs = 0;
};

}  // namespace pondero

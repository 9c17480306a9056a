#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/economy/rewards/my_event_rewards_manager.h"

namespace pondero {

// Pays one amount of bulbs for each claim of one event. Failures are logged, never thrown.
class BulbRewardClaims {
 public:
  explicit BulbRewardClaims(std::string eventId, std::function<EventRewardService&()> rewards =
                                                     MyEventRewardsManager::Service);

  // True if the claim is paid now or was paid before. Acknowledges the claims before it.
  bool Deliver(const std::string& claimId, int amount, const std::string& source = {}) const;
  std::optional<PendingEventReward> FindDelivered(const std::string& claimId) const;
  void Acknowledge(const std::string& claimId) const;

 private:
  bool Pay(const std::string& claimId, int amount, const std::string& source) const;
  std::optional<PendingEventReward> Find(const std::string& claimId) const;
  void WarnIfRecordedOtherwise(const std::string& claimId, int amount) const;

  std::string _eventId;
  std::function<EventRewardService&()> _rewards;
};

}  // namespace pondero

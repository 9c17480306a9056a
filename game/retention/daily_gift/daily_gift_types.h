#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class DailyGiftState { NotInitialized, Ready, Cooldown };
ENUM_NAMES(DailyGiftState, NotInitialized, Ready, Cooldown)

struct DailyGiftData {
  int CoinAmount = 0;          // Bulbs of a plain claim.
  int RewardedCoinAmount = 0;  // Bulbs of a claim after a rewarded ad.
  bool operator==(const DailyGiftData&) const = default;
};

// How the streak pays. Each claim has its own reward id, so that a claim whose game was stopped
// between paying and finishing is finished later, and never paid twice.
class IDailyGiftRewardDelivery {
 public:
  virtual ~IDailyGiftRewardDelivery() = default;
  // True once paid, now or earlier.
  virtual bool Deliver(const std::string& rewardId, int amount, bool isRewarded) = 0;
  // When a claim was paid and not yet finished.
  virtual std::optional<DateTime> GetPaidClaimTimeUtc(const std::string& rewardId) = 0;
  virtual void Acknowledge(const std::string& rewardId) = 0;
};

}  // namespace pondero

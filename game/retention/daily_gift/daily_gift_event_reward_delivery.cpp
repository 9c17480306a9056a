/*
 * Pays streak claims through the reward ledger and notes how many bulbs each delivery newly paid.
 */
#include "game/retention/daily_gift/daily_gift_event_reward_delivery.h"

#include "engine/base/log.h"

namespace pondero {

DailyGiftEventRewardDelivery::DailyGiftEventRewardDelivery(
    std::function<EventRewardService&()> rewards)
    : _claims(EVENT_ID, std::move(rewards)) {}

bool DailyGiftEventRewardDelivery::Deliver(const std::string& rewardId, int amount,
                                           bool isRewarded) {
  _paidBulbs = 0;
  // Presumed paid until the ledger says otherwise: if the lookup throws, TakePaidBulbs gives 0 and
  // does not report an earlier payment as new.
  bool wasPaid = true;
  try {
    wasPaid = _claims.FindDelivered(rewardId).has_value();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
  if (!_claims.Deliver(rewardId, amount, isRewarded ? REWARDED_SOURCE : "")) return false;
  if (wasPaid) return true;
  // The amount is read back from the record, not taken from the argument.
  if (const auto record = _claims.FindDelivered(rewardId)) {
    for (const EventRewardItem& item : record->Items) {
      if (item.Kind == "bulb") {
        _paidBulbs = item.Amount;
        break;
      }
    }
  }
  return true;
}

std::optional<DateTime> DailyGiftEventRewardDelivery::GetPaidClaimTimeUtc(
    const std::string& rewardId) {
  // The creation time lets the manager date an interrupted claim by the day it was paid.
  const std::optional<PendingEventReward> record = _claims.FindDelivered(rewardId);
  return record ? std::optional(record->CreatedAtUtc) : std::nullopt;
}

}  // namespace pondero

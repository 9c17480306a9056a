/*
 * Pays bulbs through the event reward ledger, so that asking twice for the same claim does not pay
 * twice. Deliver records the claim, then has the ledger deliver it; the delivered claim stays
 * findable until it is acknowledged, either explicitly or when a different claim is paid.
 */
#include "game/economy/rewards/bulb_reward_claims.h"

#include "engine/base/log.h"
#include "game/economy/rewards/game_reward_handlers.h"

namespace pondero {

using PonderoEventRewardKinds::BULB;

BulbRewardClaims::BulbRewardClaims(std::string eventId,
                                   std::function<EventRewardService&()> rewards)
    : _eventId(std::move(eventId)), _rewards(std::move(rewards)) {
  // The service is fetched through this function at each use, so an empty one is refused here
  // rather than failing at the first claim.
  if (!_rewards) throw ArgumentError("rewards");
}

bool BulbRewardClaims::Deliver(const std::string& claimId, int amount,
                               const std::string& source) const {
  // Stays false if Pay throws, so an exception counts as not paid. The same claim id can be tried
  // again, since the ledger knows what it has recorded.
  bool isPaid = false;
  Guarded([&] { isPaid = Pay(claimId, amount, source); });
  return isPaid;
}

std::optional<PendingEventReward> BulbRewardClaims::FindDelivered(
    const std::string& claimId) const {
  std::optional<PendingEventReward> claim = Find(claimId);
  return claim && claim->IsDelivered ? claim : std::nullopt;
}

void BulbRewardClaims::Acknowledge(const std::string& claimId) const {
  Guarded([&] { _rewards().Acknowledge(_eventId, claimId); });
}

bool BulbRewardClaims::Pay(const std::string& claimId, int amount,
                           const std::string& source) const {
  EventRewardService& ledger = _rewards();
  // GetPending returns its own list, so acknowledging inside the loop does not disturb it. The
  // claim being paid is skipped, as its record is still needed.
  for (const PendingEventReward& claim : ledger.GetPending(_eventId)) {
    if (claim.IsDelivered && claim.RewardId != claimId)
      ledger.Acknowledge(_eventId, claim.RewardId);
  }

  const EventRewardAddResult added = ledger.AddPending(_eventId, claimId, {{BULB, amount}}, source);
  // The other results go on to Deliver. A claim already paid and acknowledged yields
  // AlreadyDelivered from both calls, so the answer is true without a second payment.
  if (added == EventRewardAddResult::Unsupported || added == EventRewardAddResult::Invalid) {
    Log::Error("[BulbRewardClaims] The reward {}/{} of {} bulbs could not be recorded: {}.",
               _eventId, claimId, amount, added);
    return false;
  }
  if (added == EventRewardAddResult::AlreadyPending) WarnIfRecordedOtherwise(claimId, amount);

  using enum EventRewardDeliveryStatus;
  const EventRewardDeliveryStatus status = ledger.Deliver(_eventId, claimId).Status;
  if (status == Delivered || status == AlreadyDelivered) return true;
  Log::Error("[BulbRewardClaims] The reward {}/{} could not be delivered: {}.", _eventId, claimId,
             status);
  return false;
}

std::optional<PendingEventReward> BulbRewardClaims::Find(const std::string& claimId) const {
  for (const PendingEventReward& claim : _rewards().GetPending(_eventId)) {
    if (claim.RewardId == claimId) return claim;
  }
  return std::nullopt;
}

void BulbRewardClaims::WarnIfRecordedOtherwise(const std::string& claimId, int amount) const {
  const std::optional<PendingEventReward> claim = Find(claimId);
  // A delivered claim gets no warning, since nothing more will be paid for it.
  if (!claim || claim->IsDelivered) return;
  const auto bulbs = std::ranges::find(claim->Items, BULB, &EventRewardItem::Kind);
  const bool hasBulbs = bulbs != claim->Items.end();
  // If 20 bulbs were recorded and 30 are asked for now, the ledger pays 20 and the warning names
  // both amounts.
  if (hasBulbs && bulbs->Amount == amount) return;
  Log::Warning(
      "[BulbRewardClaims] The reward {}/{} was recorded with {} bulbs; that amount is paid, not "
      "the {} asked now.",
      _eventId, claimId, hasBulbs ? std::to_string(bulbs->Amount) : "", amount);
}

}  // namespace pondero

/*
 * Two ledgers for arena rewards behind the same operations: one passes them to the game's event
 * rewards under a fixed event id, the other keeps them in memory. A reward is added as pending,
 * delivered, then acknowledged, and the reward id ties the steps together. Repeating an add or a
 * delivery is harmless in the in-memory ledger and is reported as success or as already delivered,
 * so a caller may retry after an interruption.
 */
#include "game/arena/model/arena_grants.h"

#include "engine/base/log.h"
#include "game/economy/rewards/my_event_rewards_manager.h"

namespace pondero {

EventRewardZibboArenaRewardGrants::EventRewardZibboArenaRewardGrants()
    : EventRewardZibboArenaRewardGrants(
          []() -> EventRewardService& { return MyEventRewardsManager::Service(); }) {}

EventRewardZibboArenaRewardGrants::EventRewardZibboArenaRewardGrants(
    std::function<EventRewardService&()> rewards)
    : _rewards(std::move(rewards)) {
  if (!_rewards) throw ArgumentError("rewards: the event rewards are required.");
}

bool EventRewardZibboArenaRewardGrants::AddPending(const std::string& rewardId,
                                                   const ZibboArenaRewards& items,
                                                   const std::string& source) {
  try {
    List<EventRewardItem> converted;
    for (const auto& item : items) converted.push_back({item.Kind, item.Amount});
    const EventRewardAddResult result =
        _rewards().AddPending(EVENT_ID, rewardId, converted, source);
    // An id already pending or delivered counts as success, since the reward is on record either
    // way; other results and exceptions give false.
    return result == EventRewardAddResult::Added ||
           result == EventRewardAddResult::AlreadyPending ||
           result == EventRewardAddResult::AlreadyDelivered;
  } catch (const std::exception& error) {
    Log::Exception(error);
    return false;
  }
}

List<ZibboArenaPendingReward> EventRewardZibboArenaRewardGrants::GetPending() {
  List<ZibboArenaPendingReward> pending;
  for (const PendingEventReward& reward : _rewards().GetPending(EVENT_ID)) {
    ZibboArenaRewards items;
    for (const auto& item : reward.Items) items.push_back({item.Kind, item.Amount});
    pending.push_back({reward.RewardId, std::move(items), reward.IsDelivered});
  }
  return pending;
}

ZibboArenaDeliveryResult EventRewardZibboArenaRewardGrants::Deliver(const std::string& rewardId) {
  try {
    switch (_rewards().Deliver(EVENT_ID, rewardId).Status) {
      case EventRewardDeliveryStatus::Delivered:
        return ZibboArenaDeliveryResult::Delivered;
      case EventRewardDeliveryStatus::AlreadyDelivered:
        return ZibboArenaDeliveryResult::AlreadyDelivered;
      case EventRewardDeliveryStatus::NotFound:
        return ZibboArenaDeliveryResult::NotFound;
      // Any other status counts as a failure, as does an exception below, so the caller gets a
      // result and not a throw.
      default:
        return ZibboArenaDeliveryResult::Failed;
    }
  } catch (const std::exception& error) {
    Log::Exception(error);
    return ZibboArenaDeliveryResult::Failed;
  }
}

void EventRewardZibboArenaRewardGrants::Acknowledge(const std::string& rewardId) {
  try {
    // Only what is delivered: the ledger would log an early acknowledgement as an error.
    for (const PendingEventReward& reward : _rewards().GetPending(EVENT_ID)) {
      // An unknown or undelivered id falls through the loop and changes nothing.
      if (reward.RewardId == rewardId && reward.IsDelivered) {
        _rewards().Acknowledge(EVENT_ID, rewardId);
        return;
      }
    }
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

// A repeated id returns true but keeps the first items and source; the new ones are ignored.
bool InMemoryZibboArenaRewardGrants::AddPending(const std::string& rewardId,
                                                const ZibboArenaRewards& items,
                                                const std::string& source) {
  if (rewardId.empty() || items.empty()) return false;
  // Checked apart from the pending list because delivered ids outlive their entries, which stops
  // an acknowledged reward from being queued again.
  if (_delivered.contains(rewardId)) return true;
  for (const Entry& entry : _pending) {
    if (entry.id == rewardId) return true;
  }
  _pending.push_back({rewardId, items, source, false});
  return true;
}

List<ZibboArenaPendingReward> InMemoryZibboArenaRewardGrants::GetPending() {
  List<ZibboArenaPendingReward> pending;
  for (const Entry& entry : _pending) pending.push_back({entry.id, entry.items, entry.delivered});
  return pending;
}

ZibboArenaDeliveryResult InMemoryZibboArenaRewardGrants::Deliver(const std::string& rewardId) {
  for (Entry& entry : _pending) {
    if (entry.id != rewardId) continue;
    if (entry.delivered) return ZibboArenaDeliveryResult::AlreadyDelivered;
    entry.delivered = true;
    // The entry stays in the list, marked delivered, until Acknowledge removes it; the id stays in
    // the set after that.
    _delivered.insert(rewardId);
    return ZibboArenaDeliveryResult::Delivered;
  }
  // Without an entry, the set tells an acknowledged reward from one that was never added.
  return _delivered.contains(rewardId) ? ZibboArenaDeliveryResult::AlreadyDelivered
                                       : ZibboArenaDeliveryResult::NotFound;
}

void InMemoryZibboArenaRewardGrants::Acknowledge(const std::string& rewardId) {
  // An undelivered entry is kept, so an early call cannot lose a reward.
  std::erase_if(_pending, [&](const Entry& e) { return e.id == rewardId && e.delivered; });
}

std::optional<std::string> InMemoryZibboArenaRewardGrants::SourceOf(
    const std::string& rewardId) const {
  for (const Entry& entry : _pending) {
    if (entry.id == rewardId) return entry.source;
  }
  // Also the answer once a reward has been acknowledged, as its source goes with the entry.
  return std::nullopt;
}

// Removes only what is undelivered and tells whether anything went. The id was never put in the
// delivered set, so it can be added again.
bool InMemoryZibboArenaRewardGrants::RemovePending(const std::string& rewardId) {
  return std::erase_if(_pending, [&](const Entry& e) { return e.id == rewardId && !e.delivered; }) >
         0;
}

}  // namespace pondero

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/base/owner.h"
#include "game/economy/rewards/event_reward_handler.h"
#include "game/economy/rewards/event_reward_store_data.h"

namespace pondero {

// The ledger that pays each prize once, wherever the game is stopped. A feature adds the prize when
// it is earned, delivers it when it is taken, and acknowledges it when it has been shown.
class EventRewardService : public Owner {
 public:
  static constexpr int LEDGER_CAPACITY = 500;
  static constexpr std::string_view LOG_PREFIX = "[EventRewards]";

  EventRewardService(std::shared_ptr<IEventRewardStorage> storage,
                     const List<std::shared_ptr<IEventRewardHandler>>& handlers,
                     std::function<DateTime()> utcNow);

  bool IsSupported(const std::string& kind) const { return _handlers.contains(kind); }
  // Also those that are delivered, until they are acknowledged.
  List<PendingEventReward> GetPending(const std::string& eventId);

  // These throw when the change cannot be stored, and then leave everything as it was.
  EventRewardAddResult AddPending(const std::string& eventId, const std::string& rewardId,
                                  const List<EventRewardItem>& items,
                                  const std::string& source = {});
  EventRewardDelivery Deliver(const std::string& eventId, const std::string& rewardId);
  bool Acknowledge(const std::string& eventId, const std::string& rewardId);

  // Applies the minutes that a stopped game left owed.
  Task<> ApplyOwedTimedRewardsAsync() { return ApplyOwedAsync(Document().owedTimed); }

 private:
  using Grants = std::vector<std::unique_ptr<IPreparedEventRewardGrant>>;

  template <class Handler>
  std::shared_ptr<Handler> HandlerOf(const std::string& kind) const;
  const EventRewardStoreData& Document();
  void Commit(EventRewardStoreData next, const Grants& grants = {});
  Task<> ApplyOwedAsync(List<OwedTimedRewardData> entries);

  std::shared_ptr<IEventRewardStorage> _storage;
  std::map<std::string, std::shared_ptr<IEventRewardHandler>> _handlers;
  std::function<DateTime()> _utcNow;
  std::optional<EventRewardStoreData> _document;
  // Never emptied, so that minutes are not applied again when their removal could not be stored.
  std::set<std::string> _appliedOwedIds;
};

}  // namespace pondero

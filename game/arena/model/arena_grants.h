/*
 * Declares the arena's reward ledger and two ways to provide it, one over the event-reward service
 * and one held in memory. A reward goes in as pending under its id, with its items and a source,
 * is read back through the pending list, and is then delivered and acknowledged by that same id.
 * Delivery answers with a result code, so a caller can tell a repeat or an unknown id from a
 * failure. Code written against the interface runs with either implementation.
 */
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "game/arena/model/arena_rules.h"

namespace pondero {

class EventRewardService;

enum class ZibboArenaDeliveryResult {
  Delivered = 0,
  AlreadyDelivered = 1,
  NotFound = 2,
  Failed = 3
};
ENUM_NAMES(ZibboArenaDeliveryResult, Delivered, AlreadyDelivered, NotFound, Failed)

// The arena's door to the event-reward ledger, which keeps a reward until it is claimed and pays
// it once.
class IZibboArenaRewardGrants {
 public:
  virtual ~IZibboArenaRewardGrants() = default;
  // True when the ledger knows the reward afterwards: added now, pending or delivered before.
  virtual bool AddPending(const std::string& rewardId, const ZibboArenaRewards& items,
                          const std::string& source) = 0;
  virtual List<ZibboArenaPendingReward> GetPending() = 0;
  virtual ZibboArenaDeliveryResult Deliver(const std::string& rewardId) = 0;
  virtual void Acknowledge(const std::string& rewardId) = 0;
};

class EventRewardZibboArenaRewardGrants final : public IZibboArenaRewardGrants {
 public:
  static constexpr auto EVENT_ID = "zibbo_arena";
  EventRewardZibboArenaRewardGrants();
  // Takes a function that yields the service and not the service itself, so the lookup can be left
  // until a call needs it.
  explicit EventRewardZibboArenaRewardGrants(std::function<EventRewardService&()> rewards);
  bool AddPending(const std::string& rewardId, const ZibboArenaRewards& items,
                  const std::string& source) override;
  List<ZibboArenaPendingReward> GetPending() override;
  ZibboArenaDeliveryResult Deliver(const std::string& rewardId) override;
  void Acknowledge(const std::string& rewardId) override;

 private:
  std::function<EventRewardService&()> _rewards;
};

class InMemoryZibboArenaRewardGrants final : public IZibboArenaRewardGrants {
 public:
  bool AddPending(const std::string& rewardId, const ZibboArenaRewards& items,
                  const std::string& source) override;
  List<ZibboArenaPendingReward> GetPending() override;
  ZibboArenaDeliveryResult Deliver(const std::string& rewardId) override;
  void Acknowledge(const std::string& rewardId) override;
  std::optional<std::string> SourceOf(const std::string& rewardId) const;
  bool RemovePending(const std::string& rewardId);

 private:
  struct Entry {
    std::string id;
    ZibboArenaRewards items;
    std::string source;
    bool delivered = false;
  };
  // An entry carries its own delivered flag, apart from the set of delivered ids kept beside this
  // list.
  List<Entry> _pending;
  std::set<std::string> _delivered;
};

}  // namespace pondero

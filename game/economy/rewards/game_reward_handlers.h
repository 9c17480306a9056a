/*
 * Declares where the ledger is kept and the two sorts of handler that pay its rewards. Bulbs and
 * boosters are instant: Prepare checks the amount and returns a grant that can still be reverted.
 * Entitlements are timed: TryApply has no grant to take back, and WaitUntilPersistedAsync lets the
 * caller wait before it treats the minutes as stored. A handler pays the one kind that its Kind()
 * returns.
 */
#pragma once

#include <functional>
#include <string_view>

#include "engine/base/error.h"
#include "game/economy/boosters/booster_ids.h"
#include "game/economy/rewards/event_reward_handler.h"

// Binds the ledger to the settings, the wallet, the boosters and the entitlements.
namespace pondero {

class BoosterStockManager;
class EconomyManager;
class TimedEntitlement;

// Thrown when the stock plus the reward does not fit an int, which is kept apart from an amount
// below one.
DECLARE_ERROR(OverflowError, Error);

namespace PonderoEventRewardKinds {
// Owed entries are stored with their kind, so changing one of these strings would leave saved
// entries with a kind that no longer matches.
inline constexpr char BULB[] = "bulb";
inline constexpr char HINT[] = "hint";
inline constexpr char SUPER_HINT[] = "super_hint";
inline constexpr char SKIP[] = "skip";
inline constexpr char ETERNAL_LIFE[] = "eternal_life";
inline constexpr char FAIL_FREE[] = "fail_free";  // Nothing pays it.
inline constexpr char AD_FREE[] = "ad_free";
}  // namespace PonderoEventRewardKinds

// Has no state of its own: every instance reads and writes the same settings entry.
class KeyValueEventRewardStorage : public IEventRewardStorage {
 public:
  static constexpr std::string_view KEY = "tarvo.pondero.eventRewards";
  static constexpr std::string_view UNREADABLE_KEY = "tarvo.pondero.eventRewards.unreadable";

  std::string Read() override;
  void Stage(const std::string& payload) override;
  void Commit() override;
  void SetAsideUnreadable() override;
};

class BulbEventRewardHandler final : public IInstantEventRewardHandler {
 public:
  explicit BulbEventRewardHandler(EconomyManager& economy) : _economy(economy) {}

  std::string Kind() const override { return PonderoEventRewardKinds::BULB; }
  std::unique_ptr<IPreparedEventRewardGrant> Prepare(int amount,
                                                     const std::string& source) override;

 private:
  EconomyManager& _economy;
};

// Pays one booster type, so each type needs an instance of its own.
class BoosterEventRewardHandler final : public IInstantEventRewardHandler {
 public:
  BoosterEventRewardHandler(BoosterStockManager& stock, BoosterType type)
      : _stock(stock), _type(type) {}

  std::string Kind() const override { return std::string(BoosterIds::ToId(_type)); }
  std::unique_ptr<IPreparedEventRewardGrant> Prepare(int amount,
                                                     const std::string& source) override;

 private:
  BoosterStockManager& _stock;
  BoosterType _type;
};

class TimedEntitlementEventRewardHandler final : public ITimedEventRewardHandler {
 public:
  TimedEntitlementEventRewardHandler(std::string kind,
                                     std::function<TimedEntitlement&()> entitlement,
                                     AsyncFn<> waitUntilPersisted);

  std::string Kind() const override { return _kind; }
  bool TryApply(int minutes, const std::string& source) override;
  Task<> WaitUntilPersistedAsync() override { return _waitUntilPersisted(); }

 private:
  std::string _kind;
  // A function and not a reference, so the entitlement need not exist yet when the handler is
  // made.
  std::function<TimedEntitlement&()> _entitlement;
  AsyncFn<> _waitUntilPersisted;
};

}  // namespace pondero

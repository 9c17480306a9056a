/*
 * Carries the ledger's document to the settings and its rewards to the wallet, the booster stock
 * and the entitlements. A count reward becomes a CountGrant, which works out the new count when it
 * is prepared, so that staging, reverting and notifying only pass on fixed numbers. Its setters do
 * not save, which leaves the write to the storage's Commit. Timed rewards have no such grant and
 * go straight to the entitlement.
 */
#include "game/economy/rewards/game_reward_handlers.h"

#include "engine/base/log.h"
#include "engine/storage/settings.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/wallet/economy_manager.h"

namespace pondero {
namespace {

// Raises a stored count by an amount.
class CountGrant final : public IPreparedEventRewardGrant {
 public:
  // With 5 in stock and an amount of 3, Stage sets 8, Revert sets 5 and Notify reports 5 and 8.
  // The setter gets whole counts and not differences, so the stock must not change between the
  // reading of the previous count and Stage or Revert.
  CountGrant(std::string_view what, int previous, int amount, std::function<void(int)> set,
             std::function<void(int, int)> notify)
      : _previous(previous), _set(std::move(set)), _notify(std::move(notify)) {
    if (amount < 1) throw OutOfRangeError(fmt::format("A {} reward must be positive.", what));
    // Fills in _current and returns true when the sum does not fit an int, so a full count throws
    // here, before anything is staged.
    if (__builtin_add_overflow(previous, amount, &_current)) {
      throw OverflowError(fmt::format("There is no room for a {} reward of {}.", what, amount));
    }
  }

  void Stage() override { _set(_current); }
  void Revert() override { _set(_previous); }
  void Notify() override { _notify(_previous, _current); }

 private:
  int _previous, _current = 0;
  std::function<void(int)> _set;
  std::function<void(int, int)> _notify;
};

}  // namespace

std::string KeyValueEventRewardStorage::Read() { return Settings::GetAsText(KEY); }

void KeyValueEventRewardStorage::Stage(const std::string& payload) {
  Settings::SetString(KEY, payload);
}

// The ledger is a setting like the grants it records, and a save takes all of them or none: one
// that fails keeps both in memory for the next save, so nothing is paid twice, and the player has
// already been told that saves fail.
void KeyValueEventRewardStorage::Commit() {
  if (!Settings::Flush())
    Log::Warning("The event rewards are kept until the settings can be saved again.");
}

void KeyValueEventRewardStorage::SetAsideUnreadable() {
  // The copy comes before the deletion, because Read() takes the text from KEY. A later unreadable
  // document replaces the earlier copy.
  Settings::SetString(UNREADABLE_KEY, Read());
  Settings::Delete(KEY);
  Settings::Flush();
}

std::unique_ptr<IPreparedEventRewardGrant> BulbEventRewardHandler::Prepare(
    int amount, const std::string& source) {
  // The callbacks capture the manager itself and not this handler, so a grant may outlive the
  // handler but not the manager.
  return std::make_unique<CountGrant>(
      "bulb", _economy.BulbCount(), amount,
      [&economy = _economy](int count) { economy.SetBulbCountWithoutSave(count); },
      [&economy = _economy, source](int previous, int current) {
        economy.NotifyBulbsGranted(previous, current, source);
      });
}

std::unique_ptr<IPreparedEventRewardGrant> BoosterEventRewardHandler::Prepare(
    int amount, const std::string& source) {
  return std::make_unique<CountGrant>(
      "booster", _stock.Get(_type), amount,
      [&stock = _stock, type = _type](int count) { stock.SetCountWithoutSave(type, count); },
      [&stock = _stock, type = _type, source](int previous, int current) {
        stock.NotifyGranted(type, previous, current, source);
      });
}

TimedEntitlementEventRewardHandler::TimedEntitlementEventRewardHandler(
    std::string kind, std::function<TimedEntitlement&()> entitlement, AsyncFn<> waitUntilPersisted)
    : _kind(std::move(kind)),
      _entitlement(std::move(entitlement)),
      _waitUntilPersisted(std::move(waitUntilPersisted)) {
  // An empty function would otherwise fail only when a reward is being applied.
  if (_kind.empty()) throw ArgumentError("kind");
  if (!_entitlement) throw ArgumentError("entitlement");
  if (!_waitUntilPersisted) throw ArgumentError("waitUntilPersisted");
}

// The amount is in minutes here. The entitlement is looked up on each call, and its own answer is
// returned.
bool TimedEntitlementEventRewardHandler::TryApply(int minutes, const std::string& source) {
  return _entitlement().Activate(TimeSpan::FromMinutes(minutes), source);
}

}  // namespace pondero

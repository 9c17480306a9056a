/*
 * Gives each player the opening boosters once per gift version, with a stored stamp as the record.
 * RunAsync reads the stamp, waits a limited time for the remote config, then grants, stamps, saves
 * and reports, in that order. The rules see only IBoosterGiftStore; the store defined here passes
 * the calls on to the stock manager and saves through Settings. Exceptions derived from
 * std::exception end in the log, not at the caller.
 */
#include "game/economy/boosters/booster_opening_gift.h"

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/storage/settings.h"
#include "game/config/records/booster_configs.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_analytics.h"
#include "game/economy/boosters/booster_stock_manager.h"

namespace pondero {
namespace {

using Outcome = BoosterOpeningGift::GrantOutcome;

class BoosterGiftStore final : public IBoosterGiftStore {
 public:
  std::optional<int> TryGetGiftVersion() override { return Stock().TryGetGiftVersion(); }
  BoosterCohort Cohort() override { return PlayerPrefsEconomyMigrationStore().ReadBoosterCohort(); }
  void Grant(BoosterType type, int amount) override {
    // The false only puts off the flush: the count, its change event and the earned report all
    // happen at once.
    Stock().Grant(type, amount, "opening_gift", false);
  }
  void MarkGranted(int version) override { Stock().MarkGiftGranted(version, false); }
  void Persist() override { Settings::Flush(); }

 private:
  static BoosterStockManager& Stock() { return GameServices::Get<BoosterStockManager>(); }
};

void Report(Outcome outcome) {
  // The other outcomes gave nothing, so there is nothing to report.
  if (outcome != Outcome::GrantedNew && outcome != Outcome::GrantedExisting) return;
  // The gift is saved by now, so a failed report is logged as just that and does not reach
  // RunAsync, which would say that the gift did not run.
  try {
    BoosterAnalytics::SendOpeningGift(outcome == Outcome::GrantedNew ? "new" : "existing",
                                      BoosterOpeningGift::CurrentGiftVersion);
  } catch (const std::exception& error) {
    Log::Warning("[Boosters] Could not report the opening gift: {}: {}", ErrorTypeName(error),
                 error.what());
  }
}

}  // namespace

Task<> BoosterOpeningGift::RunAsync() {
  try {
    BoosterGiftStore store;
    // Checked before the wait, so a player who has the gift is not held up by the remote config.
    if (!store.TryGetGiftVersion()) {
      RepairUnreadableStamp(store);
    } else if (IsGrantPending(store)) {
      co_await WaitForRemoteConfigAsync();
      // The stamp is read again inside, as it may have changed during the wait, for example by a
      // cloud restore. The config is read only now, so that fetched values can count.
      Report(TryRunGrant(store, BoosterConfigs::Config()));
    }
  } catch (const std::exception& error) {
    Log::Warning("[Boosters] Opening gift did not run: {}: {}", ErrorTypeName(error), error.what());
  }
}

bool BoosterOpeningGift::IsGrantPending(IBoosterGiftStore& store) {
  // With the current version 1, a stamp of 0 is pending and 1 is not. An unreadable stamp also
  // reads as 0 here, so callers must check TryGetGiftVersion first.
  return store.GiftVersion() < CurrentGiftVersion;
}

Outcome BoosterOpeningGift::TryRunGrant(IBoosterGiftStore& store, const BoosterConfig& config) {
  if (store.TryGetGiftVersion()) return GrantIfPending(store, config);
  RepairUnreadableStamp(store);
  return Outcome::Skipped;
}

Outcome BoosterOpeningGift::GrantIfPending(IBoosterGiftStore& store, const BoosterConfig& config) {
  if (!IsGrantPending(store)) return Outcome::AlreadyGranted;
  // Any cohort other than NewPlayer gets the existing player's amount, the same for each booster.
  const bool isNew = store.Cohort() == BoosterCohort::NewPlayer;
  for (const BoosterType type : BoosterIds::All) {
    const int amount = isNew ? config.NewPlayerGiftFor(type) : config.existingPlayerGift;
    if (amount > 0) store.Grant(type, amount);
  }
  // Stamped even if all the amounts were 0, so raising them later in the config does not bring
  // this version's gift back.
  store.MarkGranted(CurrentGiftVersion);
  store.Persist();
  return isNew ? Outcome::GrantedNew : Outcome::GrantedExisting;
}

void BoosterOpeningGift::RepairUnreadableStamp(IBoosterGiftStore& store) {
  Log::Warning(
      "[Boosters] Opening gift stamp could not be read; re-stamping the current version without a "
      "grant.");
  store.MarkGranted(CurrentGiftVersion);
  store.Persist();
}

// Returns after 5 seconds at the latest, fetched or not, and does not tell the caller which it
// was.
Task<> BoosterOpeningGift::WaitForRemoteConfigAsync() {
  const double deadline = Time::Real() + RemoteConfigWaitTimeoutSeconds;
  co_await WaitUntil([deadline] {
    return FirebaseRemoteConfigManager::IsInitialized() || Time::Real() >= deadline;
  });
  if (!FirebaseRemoteConfigManager::IsInitialized()) {
    Log::Info(
        "[Boosters] Remote config was not fetched in time; granting the gift from the readable "
        "values.");
  }
}

}  // namespace pondero

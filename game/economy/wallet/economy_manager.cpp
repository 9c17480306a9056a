/*
 * Keeps the bulb balance in a cached copy and in the settings, and tells analytics and listeners
 * of changes. AddBulb and SpendBulb check, save and report in one call. A caller with a record of
 * its own uses SetBulbCountWithoutSave, does the flush itself, and reports through
 * NotifyBulbsGranted.
 */
#include "game/economy/wallet/economy_manager.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/config/records/economy_configs.h"
#include "game/economy/amounts.h"
#include "game/economy/economy_seams.h"
#include "game/economy/migration/economy_migration_store.h"
#include "game/economy/wallet/bulb_analytics.h"

namespace pondero {
namespace {

bool RejectNegative(int amount) {
  if (amount < 0) Log::Error("amount cannot be negative!");
  return amount < 0;
}

}  // namespace

int EconomyManager::BulbCount() const {
  // The settings are read only once, so a balance written to them by another route would go
  // unnoticed here.
  if (!_bulbCount) {
    _bulbCount = Settings::GetInt(KEY_BULB_COUNT, EconomyConfigs::Config().initialBulb);
  }
  return *_bulbCount;
}

void EconomyManager::AddBulb(int amount, std::string_view source, std::string_view detail) {
  if (RejectNegative(amount) || amount == 0) return;
  const int previous = BulbCount();
  const int current = SaturatingAdd(previous, amount);
  Save(current);
  BulbAnalytics::SendEarned(source, detail, amount, current);
  OnBulbCountChanged(previous, current);
}

bool EconomyManager::SpendBulb(int amount, std::string_view source) {
  // The whole balance may be spent: 30 out of 30 leaves 0. A refusal changes and reports nothing.
  if (RejectNegative(amount) || BulbCount() < amount) return false;
  BulbAnalytics::SendSpent(source, amount);
  // Spending 0 succeeds and is reported, but there is nothing to save or announce.
  if (amount > 0) {
    const int previous = BulbCount();
    Save(previous - amount);
    OnBulbCountChanged(previous, previous - amount);
  }
  return true;
}

void EconomyManager::SetBulbCountWithoutSave(int bulbCount) {
  _bulbCount = std::max(bulbCount, 0);
  Settings::SetInt(KEY_BULB_COUNT, *_bulbCount);
}

void EconomyManager::NotifyBulbsGranted(int previousValue, int currentValue,
                                        std::string_view source) {
  if (previousValue < currentValue) {
    // Widened before subtracting: from -2,000,000,000 to 2,000,000,000 the difference is
    // 4,000,000,000, more than an int holds.
    BulbAnalytics::SendEarned(source, {}, Saturate(int64_t{currentValue} - previousValue),
                              currentValue);
  }
  OnBulbCountChanged(previousValue, currentValue);
}

void EconomyManager::ApplyCloudRestore(int bulbCount) {
  SetBulbCountWithoutSave(bulbCount);
  PlayerPrefsEconomyMigrationStore migration;
  if (migration.ReadPendingUpdateNotice() > 0) {
    migration.WritePendingUpdateNotice(0);
    Log::Info(
        "[EconomyMigration] Update notice withdrawn; the cloud restore replaced the migrated "
        "wallet.");
  }
  Seam<ILevelGiftRestore>().WithdrawOnCloudRestore();
}

void EconomyManager::Save(int bulbCount) {
  SetBulbCountWithoutSave(bulbCount);
  Settings::Flush();
}

}  // namespace pondero

/*
 * Keeps the migration's values in the settings, one key for each, and turns unreadable payloads
 * into results that the migrator can branch on. The wallet and version readers pass such a failure
 * on as nullopt, whereas the notice reader settles for 0.
 */
#include "game/economy/migration/economy_migration_store.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/storage/settings.h"
#include "game/economy/stored_int.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace {

using Store = PlayerPrefsEconomyMigrationStore;

// Only a FormatError becomes nullopt. Other exceptions pass through, and during a migration step
// they end up in the catch of TryRunAndReport.
std::optional<int> TryRead(std::string_view key, int fallback, std::string_view what) {
  try {
    return ReadStoredInt(key, fallback);
  } catch (const FormatError& error) {
    Log::Error("[EconomyMigration] {} payload could not be read: {}", what, error.what());
    return std::nullopt;
  }
}

}  // namespace

bool Store::WalletExists() { return Settings::Has(WalletKey); }
bool Store::VersionExists() { return Settings::Has(EconomyVersionKey); }

std::optional<int> Store::TryReadWallet() { return TryRead(WalletKey, 0, "Wallet"); }
void Store::WriteWallet(int balance) { Settings::SetInt(WalletKey, balance); }

std::optional<int> Store::TryReadEconomyVersion(int defaultVersion) {
  return TryRead(EconomyVersionKey, defaultVersion, "Economy version");
}
void Store::WriteEconomyVersion(int version) { Settings::SetInt(EconomyVersionKey, version); }

int Store::ReadPendingUpdateNotice() {
  return TryRead(UpdateNoticeKey, 0, "Update notice").value_or(0);
}
void Store::WritePendingUpdateNotice(int bonusAmount) {
  Settings::SetInt(UpdateNoticeKey, bonusAmount);
}

BoosterCohort Store::ReadBoosterCohort() {
  // The number is cast just as it was stored, so the enum's values are a saved format and must not
  // be renumbered.
  return BoosterCohort{Settings::GetInt(BoosterCohortKey)};
}
void Store::WriteBoosterCohort(BoosterCohort cohort) {
  Settings::SetInt(BoosterCohortKey, static_cast<int>(cohort));
}

void Store::Persist() { Settings::Flush(); }
bool Store::IsLocalDataWipePending() { return Settings::GetInt(LOCAL_DATA_WIPE_PENDING_KEY) == 1; }

}  // namespace pondero

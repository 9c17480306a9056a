/*
 * Moves an install from economy version 1 to 2: it converts the stored wallet, leaves a notice of
 * the bonus and stamps the new version. RunOnStartup tries first; if a wipe of local data is
 * pending, it only notes that in the global launch object, and RunAfterLocalDataWipe later stamps
 * the emptied install. Both go through TryRunAndReport, which supplies the store, catches
 * exceptions and reports. The stamp comes after the conversion and makes later runs stop early, so
 * a wallet is not multiplied again.
 */
#include "game/economy/migration/economy_migrator.h"

#include <utility>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/economy/amounts.h"
#include "game/libs/prelude.h"

namespace pondero {
namespace {

using Report = EconomyMigrationReport;
using enum EconomyMigrationStatus;

constexpr int kMultiplier = EconomyMigrator::V2_WALLET_CONVERSION_MULTIPLIER;
constexpr int kBonus = EconomyMigrator::V2_UPDATE_BONUS;

void ConvertWallet(IEconomyMigrationStore& store, Report& report) {
  const std::optional<int> balance = store.TryReadWallet();
  report.Status = balance ? Success : WalletReadFailed;
  // An unreadable wallet is left as it is and gets no bonus. Run stamps the version all the same,
  // so later launches do not come back to it.
  if (!balance) return;
  report.BalanceBefore = *balance;
  // Worked out in 64 bits, since a large balance times 36 does not fit an int. A balance of 100
  // becomes 100 * 36 + 2000 = 5600, while -100 gives -1600, which the max raises to 0.
  report.BalanceAfter = std::max(Saturate(int64_t{*balance} * kMultiplier + kBonus), 0);
  report.Bonus = kBonus;
  store.WriteWallet(report.BalanceAfter);
  store.WritePendingUpdateNotice(kBonus);
}

void StampVersion(IEconomyMigrationStore& store) {
  store.WriteEconomyVersion(EconomyMigrator::CURRENT_ECONOMY_VERSION);
  store.Persist();
}

}  // namespace

std::optional<Report> EconomyMigrationLaunch::TryRunBeforeSceneLoad(IEconomyMigrationStore& store) {
  _isWaitingForWipe = store.IsLocalDataWipePending();
  if (_isWaitingForWipe) return std::nullopt;
  return EconomyMigrator::Run(store);
}

std::optional<Report> EconomyMigrationLaunch::TryRunAfterSceneLoad(IEconomyMigrationStore& store) {
  // The exchange clears the flag, so a second call in the same launch does nothing. If the wipe is
  // still pending, the old values are still there and must not be stamped as new.
  if (!std::exchange(_isWaitingForWipe, false) || store.IsLocalDataWipePending()) return {};
  return EconomyMigrator::StampWipedInstall(store);
}

void EconomyMigrator::RunOnStartup() {
  auto& launch = Global<EconomyMigrationLaunch>();
  if (!TryRunAndReport([&](auto& store) { return launch.TryRunBeforeSceneLoad(store); })) {
    Log::Info("[EconomyMigration] A local data wipe is pending; the migration runs after it.");
  }
}

void EconomyMigrator::RunAfterLocalDataWipe() {
  auto& launch = Global<EconomyMigrationLaunch>();
  if (!launch.IsWaitingForWipe()) return;
  if (!TryRunAndReport([&](auto& store) { return launch.TryRunAfterSceneLoad(store); })) {
    Log::Warning(
        "[EconomyMigration] The pending local data wipe has not run; the migration waits for the "
        "next launch.");
  }
}

Report EconomyMigrator::Run(IEconomyMigrationStore& store) {
  // Has to come before StampVersion, which makes VersionExists true for new players as well. A
  // cohort that is already known is kept.
  if (store.ReadBoosterCohort() == BoosterCohort::Unknown) {
    const bool hasPlayed = store.VersionExists() || store.WalletExists();
    store.WriteBoosterCohort(hasPlayed ? BoosterCohort::ExistingPlayer : BoosterCohort::NewPlayer);
  }
  const std::optional<int> stored = store.TryReadEconomyVersion(LEGACY_ECONOMY_VERSION);
  const int version = stored.value_or(LEGACY_ECONOMY_VERSION);
  Report report{version, version, kMultiplier};
  if (!stored) report.Status = VersionReadFailed;
  // An unreadable version stops the run before it touches the wallet, which may already be
  // converted; multiplying it again would inflate the balance 36 times.
  if (!stored || version >= CURRENT_ECONOMY_VERSION) return report;

  report.ToVersion = CURRENT_ECONOMY_VERSION;
  // Stands when there is no wallet to convert; otherwise ConvertWallet replaces it with its own
  // result.
  report.Status = FreshInstall;
  if (store.WalletExists()) ConvertWallet(store, report);
  StampVersion(store);
  return report;
}

Report EconomyMigrator::StampWipedInstall(IEconomyMigrationStore& store) {
  if (store.ReadBoosterCohort() == BoosterCohort::Unknown) {
    store.WriteBoosterCohort(BoosterCohort::NewPlayer);
  }
  StampVersion(store);
  return {LEGACY_ECONOMY_VERSION, CURRENT_ECONOMY_VERSION, kMultiplier, 0, 0, FreshInstall};
}

bool EconomyMigrator::TryRunAndReport(const MigrationStep& step) {
  std::optional<Report> report;
  try {
    PlayerPrefsEconomyMigrationStore store;
    report = step(store);
  } catch (const std::exception& error) {
    Log::Error("[EconomyMigration] Migration threw and will retry next launch: {}", error.what());
    report = Report::CreateFailed(kMultiplier);
  }
  // Empty means that the step held back, so there is nothing to report. A step that threw has a
  // Failed report by now, and counts as having acted.
  if (!report) return false;
  if (report->Status != NotNeeded) {
    Log::Info("[EconomyMigration] v{} -> v{} ({}): {} -> {} (bonus {})", report->FromVersion,
              report->ToVersion, ToAnalyticsString(report->Status), report->BalanceBefore,
              report->BalanceAfter, report->Bonus);
  }
  EconomyMigrationAnalytics::ReportOnStartup(*report);
  return true;
}

}  // namespace pondero

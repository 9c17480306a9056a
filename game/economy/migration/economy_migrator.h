#pragma once

#include <functional>
#include <optional>

#include "game/economy/migration/economy_migration_report.h"
#include "game/economy/migration/economy_migration_store.h"

namespace pondero {

// The two chances to migrate in one start-up. Each gives nothing when it did not act: stored values
// are left alone while they are about to be wiped.
class EconomyMigrationLaunch {
 public:
  bool IsWaitingForWipe() const { return _isWaitingForWipe; }
  std::optional<EconomyMigrationReport> TryRunBeforeSceneLoad(IEconomyMigrationStore& store);
  std::optional<EconomyMigrationReport> TryRunAfterSceneLoad(IEconomyMigrationStore& store);

 private:
  bool _isWaitingForWipe = false;
};

// Converts a wallet of the old economy, once, before anything reads it.
class EconomyMigrator {
 public:
  static constexpr int LEGACY_ECONOMY_VERSION = 1;
  static constexpr int CURRENT_ECONOMY_VERSION = 2;
  static constexpr int V2_WALLET_CONVERSION_MULTIPLIER = 36;
  static constexpr int V2_UPDATE_BONUS = 2000;

  using MigrationStep =
      std::function<std::optional<EconomyMigrationReport>(IEconomyMigrationStore&)>;

  // Before and after the first scene. Neither fails.
  static void RunOnStartup();
  static void RunAfterLocalDataWipe();

  static EconomyMigrationReport Run(IEconomyMigrationStore& store);
  static EconomyMigrationReport StampWipedInstall(IEconomyMigrationStore& store);
  // False when the step did not act.
  static bool TryRunAndReport(const MigrationStep& step);
};

}  // namespace pondero

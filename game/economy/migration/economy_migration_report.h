/*
 * Carries the outcome of one migration run as plain values, from the migrator that fills it in to
 * the log and analytics that read it.
 */
#pragma once

#include <string_view>

namespace pondero {

enum class EconomyMigrationStatus {
  NotNeeded,
  Success,
  FreshInstall,
  WalletReadFailed,
  VersionReadFailed,
  Failed,
};

std::string_view ToAnalyticsString(EconomyMigrationStatus status);

struct EconomyMigrationReport {
  // The migrator fills these by position, so their order matters: Status has to stay sixth, after
  // the two balances.
  int FromVersion = 0;
  int ToVersion = 0;
  int Multiplier = 0;
  int BalanceBefore = 0;
  int BalanceAfter = 0;
  EconomyMigrationStatus Status = EconomyMigrationStatus::NotNeeded;
  int Bonus = 0;

  static EconomyMigrationReport CreateFailed(int multiplier) {
    return {.Multiplier = multiplier, .Status = EconomyMigrationStatus::Failed};
  }
  bool operator==(const EconomyMigrationReport&) const = default;
};

struct EconomyMigrationAnalytics {
  // Sends the outcome, and sets the user's economy version once analytics can take it.
  static void ReportOnStartup(const EconomyMigrationReport& report);
};

}  // namespace pondero

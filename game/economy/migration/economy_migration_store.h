#pragma once

#include <optional>
#include <string_view>

namespace pondero {

// Whether the install was there before boosters were. Decided once, by the migration.
enum class BoosterCohort { Unknown = 0, NewPlayer = 1, ExistingPlayer = 2 };

// The stored values that the migration reads and writes. Only Persist saves.
class IEconomyMigrationStore {
 public:
  virtual ~IEconomyMigrationStore() = default;
  virtual bool WalletExists() = 0;
  virtual bool VersionExists() = 0;
  // The "Try" readers give nothing for a value that is there but unreadable.
  virtual std::optional<int> TryReadWallet() = 0;
  virtual void WriteWallet(int balance) = 0;
  virtual std::optional<int> TryReadEconomyVersion(int defaultVersion) = 0;
  virtual void WriteEconomyVersion(int version) = 0;
  // The bonus that is still to be announced; none unless above zero.
  virtual int ReadPendingUpdateNotice() = 0;
  virtual void WritePendingUpdateNotice(int bonusAmount) = 0;
  virtual BoosterCohort ReadBoosterCohort() = 0;
  virtual void WriteBoosterCohort(BoosterCohort cohort) = 0;
  virtual void Persist() = 0;
  virtual bool IsLocalDataWipePending() = 0;
};

// In the settings. It has no state, so make one wherever it is needed.
class PlayerPrefsEconomyMigrationStore : public IEconomyMigrationStore {
 public:
  static constexpr std::string_view WalletKey = "tarvo.pondero.bulbCount";
  static constexpr std::string_view EconomyVersionKey = "tarvo.pondero.economyVersion";
  static constexpr std::string_view UpdateNoticeKey = "tarvo.pondero.economyUpdateNotice";
  static constexpr std::string_view BoosterCohortKey = "tarvo.pondero.boosterCohort";
  static constexpr std::string_view LOCAL_DATA_WIPE_PENDING_KEY = "com.tarvo.privacy.pendingWipe";

  bool WalletExists() override;
  bool VersionExists() override;
  std::optional<int> TryReadWallet() override;
  void WriteWallet(int balance) override;
  std::optional<int> TryReadEconomyVersion(int defaultVersion) override;
  void WriteEconomyVersion(int version) override;
  int ReadPendingUpdateNotice() override;
  void WritePendingUpdateNotice(int bonusAmount) override;
  BoosterCohort ReadBoosterCohort() override;
  void WriteBoosterCohort(BoosterCohort cohort) override;
  void Persist() override;
  bool IsLocalDataWipePending() override;
};

}  // namespace pondero

#pragma once

#include "game/retention/welcome_back/welcome_back_record.h"

namespace pondero {

class IWelcomeBackRecordStore {
 public:
  virtual ~IWelcomeBackRecordStore() = default;
  // A copy: the caller may change it.
  virtual std::optional<WelcomeBackRecord> Read() = 0;
  virtual void Write(const WelcomeBackRecord& record) = 0;
  virtual void Clear() = 0;
  virtual bool MigrationDone() = 0;
  virtual void MarkMigrationDone() = 0;
  virtual void Save() = 0;
};

// The record as one JSON text in the stored settings. An unreadable one counts as none, and the
// next evaluation writes over it.
class PlayerPrefsWelcomeBackRecordStore final : public IWelcomeBackRecordStore {
 public:
  static constexpr auto RECORD_KEY = "tarvo.pondero.welcomeBack";
  static constexpr auto MIGRATION_KEY = "tarvo.pondero.welcomeBack.migrationDone";

  std::optional<WelcomeBackRecord> Read() override;
  void Write(const WelcomeBackRecord& record) override;
  void Clear() override;
  bool MigrationDone() override;
  void MarkMigrationDone() override;
  void Save() override;

 private:
  static std::optional<WelcomeBackRecord> Parse();

  bool _isRecordCached = false;
  std::optional<WelcomeBackRecord> _cachedRecord;
};

}  // namespace pondero

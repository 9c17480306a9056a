/*
 * Keeps the activity record as JSON in the stored settings, with a parsed copy in memory. Read
 * parses on first use, and Write and Clear drop the copy so that the next Read goes back to the
 * settings.
 */
#include "game/retention/welcome_back/welcome_back_record_store.h"

#include "engine/base/log.h"
#include "engine/storage/settings.h"

namespace pondero {

std::optional<WelcomeBackRecord> PlayerPrefsWelcomeBackRecordStore::Parse() {
  if (!Settings::Has(RECORD_KEY)) return std::nullopt;
  try {
    const std::optional<WelcomeBackRecord> record =
        ParseJson<std::optional<WelcomeBackRecord>>(Settings::GetString(RECORD_KEY));
    // Text can parse and still lack an activity time, which leaves DateTime::Min(); without that
    // time the days away cannot be counted.
    if (!record || record->LastActiveUtc == DateTime::Min()) {
      Log::Warning(
          "The Welcome Back record in the stored settings is unreadable (no activity "
          "time); it is treated as no record.");
      return std::nullopt;
    }
    return record;
  } catch (const Error& error) {
    Log::Warning(
        "The Welcome Back record in the stored settings is unreadable; it is treated as "
        "no record. {}",
        error.what());
    return std::nullopt;
  }
}

std::optional<WelcomeBackRecord> PlayerPrefsWelcomeBackRecordStore::Read() {
  // The flag is set even when Parse finds nothing, so an absent or unreadable record is not
  // parsed, or warned about, on every call.
  if (!std::exchange(_isRecordCached, true)) _cachedRecord = Parse();
  return _cachedRecord;
}

void PlayerPrefsWelcomeBackRecordStore::Write(const WelcomeBackRecord& record) {
  WelcomeBackRecord utc = record;
  // Marks the time as UTC on a copy, leaving the caller's record as it was.
  utc.LastActiveUtc = utc.LastActiveUtc.WithKind(DateTimeKind::Utc);
  Settings::SetString(RECORD_KEY, ToJsonText(utc));
  _isRecordCached = false;
}

void PlayerPrefsWelcomeBackRecordStore::Clear() {
  Settings::Delete(RECORD_KEY);
  _isRecordCached = false;
}

bool PlayerPrefsWelcomeBackRecordStore::MigrationDone() {
  // Only a stored 1 counts as done.
  return Settings::GetInt(MIGRATION_KEY) == 1;
}
void PlayerPrefsWelcomeBackRecordStore::MarkMigrationDone() { Settings::SetInt(MIGRATION_KEY, 1); }
// Write, Clear and MarkMigrationDone do not flush by themselves, so several changes can share one
// Save.
void PlayerPrefsWelcomeBackRecordStore::Save() { Settings::Flush(); }

}  // namespace pondero

#include "engine/storage/settings_file.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// One spoilt byte can make the file look like a later format, which SQLite reads but never writes.
bool IsFromTheFuture(const std::filesystem::path& database) {
  constexpr size_t kWriteVersionOffset = 18;
  const std::string bytes = TryReadFile(database).value_or("");
  return bytes.size() > kWriteVersionOffset && static_cast<uint8_t>(bytes[kWriteVersionOffset]) > 2;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path)
    : _path(std::move(path)), _goodCopy(_path, Sibling(kGoodCopy)) {}

SettingsFile::Values SettingsFile::Load() {
  try {
    if (!FileExists(_path) && !FileExists(Sibling(kGoodCopy))) return {};
    try {
      return Read();
    } catch (const DatabaseError& error) {
      if (!error.isDamage) throw;
      Log::Warning("The settings are damaged and have been set aside: {}", error.what());
      return Recover();
    }
  } catch (const Error& error) {
    Log::Error("The settings cannot be read, so progress will not be saved: {}", error.what());
    _unread = true;
    return {};
  }
}

Database& SettingsFile::Open() {
  _isTuned = false;
  return _database.emplace(_path);
}

SettingsFile::Values SettingsFile::Read() {
  if (IsFromTheFuture(_path)) {
    throw DatabaseError(_path.string() + ": the header is damaged", /*isDamage=*/true);
  }
  Database& database = Open();
  // An empty file is what a kill during the very first flush leaves; any later one has a copy.
  if (database.Run("SELECT 1 FROM sqlite_schema").empty() && !FileExists(Sibling(kGoodCopy))) {
    return {};
  }
  if (database.Run("PRAGMA quick_check(1)").at(0).Text(0) != "ok") {
    throw DatabaseError(_path.string() + ": the integrity check failed", /*isDamage=*/true);
  }
  Values values;
  for (Database::Row& row : database.Run("SELECT key, value FROM settings")) {
    if (auto* key = std::get_if<std::string>(&row.values[0])) values[*key] = row.values[1];
  }
  return values;
}

SettingsFile::Values SettingsFile::Recover() {
  SetAside();
  const std::optional<std::string> copy = TryReadFile(Sibling(kGoodCopy));
  if (!copy) return {};
  WriteFileAtomically(_path, *copy);
  try {
    return Read();
  } catch (const DatabaseError& error) {
    if (!error.isDamage) throw;
    Log::Warning("Their copy is damaged too; starting afresh.");
    _database.reset();
    std::error_code ignored;
    std::filesystem::remove(_path, ignored);
    return {};
  }
}

void SettingsFile::SetAside() {
  _database.reset();
  std::error_code error;
  std::filesystem::remove(Sibling(kJournal), error);
  std::filesystem::rename(_path, Sibling(".damaged"), error);
  if (error) throw IoError(fmt::format("cannot move {}: {}", _path.string(), error.message()));
}

void SettingsFile::Save(const Values& values, const std::set<std::string>& changedKeys) {
  if (_unread) throw IoError(_path.string() + " could not be read at the start");
  CreatePrivateFolder(_path.parent_path());
  Database& database = _database ? *_database : Open();
  // The journal alone makes a flush safe from a kill. Against a power cut there is the copy, which
  // is synced in the background, so a flush never waits for the disk. All of these hold for the
  // connection. The journal stays between flushes, emptied as each commits: making and deleting
  // it was a third of a flush. Emptied, it keeps nothing of the values that it guarded. And as
  // only one game uses a data folder, the connection keeps its lock and its journal open from one
  // flush to the next, rather than taking them and reading the file's header again each time.
  // Nothing else reads the file while the game runs: the copy takes its bytes as they are.
  if (!_isTuned) {
    database.RunScript(
        "PRAGMA synchronous = OFF; PRAGMA secure_delete = ON; PRAGMA journal_mode = TRUNCATE; "
        "PRAGMA locking_mode = EXCLUSIVE");
    _isTuned = true;
  }
  {
    const auto writing = _goodCopy.Writing();
    database.Transaction([&] {
      database.Run(
          "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value) WITHOUT ROWID");
      for (const std::string& key : changedKeys) {
        if (auto found = values.find(key); found != values.end()) {
          database.Run("REPLACE INTO settings VALUES (?, ?)", {key, found->second});
        } else {
          database.Run("DELETE FROM settings WHERE key = ?", {key});
        }
      }
    });
  }
  // Once committed, the file itself is the good state, and the worker copies it as it is.
  _goodCopy.Refresh();
}

}  // namespace engine

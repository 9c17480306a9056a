#include "engine/storage/settings_file.h"

#include <unistd.h>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// One spoilt byte can make the file look like a later format, which SQLite reads but never writes.
bool IsFromTheFuture(const fs::path& database) {
  constexpr size_t kWriteVersionOffset = 18;
  std::string bytes;
  try {
    bytes = ReadFileStart(database, kWriteVersionOffset + 1);
  } catch (const IoError&) {
    return false;
  }
  return bytes.size() > kWriteVersionOffset && static_cast<uint8_t>(bytes[kWriteVersionOffset]) > 2;
}

// Why a file that is there cannot be the settings: it is no plain file of the game's own, the game
// may not read it, or it is far larger than settings ever grow. One that is only read-only is read,
// and the flushes tell of the failure.
std::optional<std::string> Unfit(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || !fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) return "it is not a regular file";
  if (access(path.c_str(), R_OK) != 0) return "it cannot be read";
  if (fs::file_size(path, error) > SettingsFile::kMaxBytes) return "it is far too large";
  return std::nullopt;
}

// Whatever is in the way of a file that the game will make, even a folder, goes.
void Clear(const fs::path& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path path)
    : _path(std::move(path)), _goodCopy(_path, Sibling(kGoodCopy)) {}

SettingsFile::Values SettingsFile::Load() {
  try {
    // An emptied journal holds nothing; one that is no plain file was never SQLite's.
    if (const auto why = Unfit(Sibling(kJournal))) {
      Log::Warning("The settings' journal has been removed: {}", *why);
      Clear(Sibling(kJournal));
    }
    if (!FileExists(Sibling(kGoodCopy)) && !IsAbsentOrPlainFile(Sibling(kGoodCopy)))
      Clear(Sibling(kGoodCopy));
    if (!FileExists(_path) && IsAbsentOrPlainFile(_path) && !FileExists(Sibling(kGoodCopy)))
      return {};
    try {
      if (const auto why = Unfit(_path)) {
        throw DatabaseError(fmt::format("{}: {}", _path.string(), *why), /*isDamage=*/true);
      }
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
  const std::optional<std::string> copy = TryReadOwnFile(Sibling(kGoodCopy), kMaxBytes);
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
  Clear(Sibling(kJournal));
  // The last damaged file is kept, to look at; what stands in its place, even a folder, goes.
  if (!IsAbsentOrPlainFile(Sibling(kDamaged))) Clear(Sibling(kDamaged));
  std::error_code error;
  std::filesystem::rename(_path, Sibling(kDamaged), error);
  if (error) {
    Clear(_path);
    if (fs::exists(fs::symlink_status(_path))) {
      throw IoError(fmt::format("cannot move {}: {}", _path.string(), error.message()));
    }
  }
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

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/background_copy.h"
#include "engine/storage/database.h"

namespace engine {

// The settings on disk: a database, and beside it a copy of its last good state.
class SettingsFile {
 public:
  static constexpr auto kGoodCopy = ".good";
  static constexpr auto kJournal = "-journal";  // SQLite's, which stays beside the file, empty.
  static constexpr auto kDamaged = ".damaged";
  // Far more than the settings ever hold; a larger file is taken as damaged.
  static constexpr size_t kMaxBytes = 32 << 20;

  using Values = std::map<std::string, Database::Value, std::less<>>;

  explicit SettingsFile(std::filesystem::path path);

  // Never throws. A damaged file is set aside and the copy takes its place.
  Values Load();
  // Writes or removes the changed keys in one transaction.
  void Save(const Values& values, const std::set<std::string>& changedKeys);

 private:
  Database& Open();
  Values Read();
  Values Recover();
  void SetAside();
  std::filesystem::path Sibling(const char* suffix) const { return _path.string() + suffix; }

  std::filesystem::path _path;
  BackgroundCopy _goodCopy;
  std::optional<Database> _database;
  bool _isTuned = false;  // Whether _database has been set up for writing.
  bool _unread = false;   // There are stored values that this run never saw and must not replace.
};

}  // namespace engine

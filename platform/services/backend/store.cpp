/*
 * Keeps users, logins and players' documents in one SQLite file. Opening it creates the tables
 * that are absent, then settles the signing key, which the token signer is built from. After that,
 * the document calls run statements filtered by the owner's user id, storing values as JSON text
 * and parsing them again on the way out.
 */
#include "platform/services/backend/store.h"

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"

namespace platform::services {
namespace {

using engine::Database;
using engine::Json;

// Counted for each user and kind, not over the whole table.
constexpr int64_t kLogEntriesKept = 2000;

// 64 MiB of pages of 4 KiB: room for thousands of players, and no more for whatever runs wild.
constexpr const char* kSchema = R"(
  PRAGMA foreign_keys = ON;
  PRAGMA secure_delete = ON;
  PRAGMA max_page_count = 16384;
  BEGIN;
  CREATE TABLE IF NOT EXISTS signing_key(key TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS users(id TEXT PRIMARY KEY, record TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS logins(
    game TEXT, provider TEXT, subject TEXT, user TEXT NOT NULL REFERENCES users ON DELETE CASCADE,
    PRIMARY KEY(game, provider, subject));
  CREATE TABLE IF NOT EXISTS documents(
    user TEXT NOT NULL REFERENCES users ON DELETE CASCADE, kind TEXT, key TEXT, value TEXT NOT NULL,
    UNIQUE(user, kind, key));
  COMMIT;
)";

Database OpenWithSchema(const std::filesystem::path& file) {
  Database db(file);
  db.RunScript(kSchema);
  return db;
}

Database Open(const std::filesystem::path& file) {
  try {
    return OpenWithSchema(file);
  } catch (const engine::DatabaseError& error) {
    // Any other database error is passed on with the file left in place, so a passing failure
    // cannot cost players their data.
    if (!error.isDamage) throw;
    engine::Log::Warning("The local backend starts afresh: {}", error.what());
    engine::SetAside(file);
    return OpenWithSchema(file);
  }
}

// Inserts a key only while the table is empty, then reads back the row that is there. Tokens from
// an earlier run therefore still check, while a file begun anew gets another key and refuses them.
std::string SigningKey(Database& db) {
  db.Run("INSERT INTO signing_key SELECT ? WHERE NOT EXISTS (SELECT 1 FROM signing_key)",
         {engine::ToHex(engine::RandomBytes(32))});
  return db.Run("SELECT key FROM signing_key").at(0).Text(0);
}

}  // namespace

// The database is declared before the signer, so it is open when the key is read from it.
Store::Store(const std::filesystem::path& file, TokenLives lives)
    : _db(Open(file)), _tokens(SigningKey(_db), lives) {}

std::optional<Json> Store::Find(const Account& owner, const std::string& kind,
                                const std::string& key) {
  const auto rows = _db.Run("SELECT value FROM documents WHERE user = ? AND kind = ? AND key = ?",
                            {owner.user, kind, key});
  if (rows.empty()) return std::nullopt;
  return Json::Parse(rows[0].Text(0));
}

Json Store::All(const Account& owner, const std::string& kind) {
  Json all = Json::Object();
  for (const auto& row :
       _db.Run("SELECT key, value FROM documents WHERE user = ? AND kind = ? ORDER BY key",
               {owner.user, kind})) {
    all.Set(row.Text(0), Json::Parse(row.Text(1)));
  }
  return all;
}

void Store::Put(const Account& owner, const std::string& kind, const std::string& key,
                const Json& value) {
  _db.Run("INSERT OR REPLACE INTO documents VALUES(?, ?, ?, ?)",
          {owner.user, kind, key, value.Dump()});
}

bool Store::Append(const Account& owner, const std::string& kind, const std::string& key,
                   const Json& value) {
  if (Find(owner, kind, key)) return false;
  Put(owner, kind, key, value);
  // A new row gets a rowid above the others, so descending order is newest first. The offset skips
  // the 2000 to keep, and a limit of -1 takes all the rest: with 2001 entries, just the oldest
  // goes.
  _db.Run(
      "DELETE FROM documents WHERE rowid IN (SELECT rowid FROM documents"
      " WHERE user = ? AND kind = ? ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
      {owner.user, kind, kLogEntriesKept});
  return true;
}

std::string NewId() {
  const std::optional<engine::Guid> id =
      engine::Guid::Parse(engine::ToHex(engine::RandomBytes(16)));
  if (!id) throw engine::InvalidOperationError("Sixteen random bytes did not make a GUID.");
  return id->ToString();
}

}  // namespace platform::services

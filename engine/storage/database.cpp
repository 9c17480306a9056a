#include "engine/storage/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/files.h"

namespace engine {
namespace {

struct Binder {
  int operator()(std::nullptr_t) const { return sqlite3_bind_null(statement, index); }
  int operator()(int64_t value) const { return sqlite3_bind_int64(statement, index, value); }
  int operator()(double value) const { return sqlite3_bind_double(statement, index, value); }
  int operator()(const std::string& text) const {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
  }

  sqlite3_stmt* statement;
  int index;
};

Database::Value ReadColumn(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return nullptr;
    case SQLITE_INTEGER:
      return static_cast<int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    default:
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      return bytes ? std::string(bytes, sqlite3_column_bytes(statement, column)) : std::string();
  }
}

// Past this many, the statements kept are let go: text made on the fly would otherwise pile up.
constexpr size_t kMostStatements = 64;

// Another process on the same file (a second device of one player on one backend folder) holds it
// for a moment at a time; a writer waits so long for its turn rather than failing at once.
constexpr int kBusyMilliseconds = 5000;

// SQLite would make the file readable by everyone. Its journal takes the mode of the file.
void CreatePrivately(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descriptor >= 0) close(descriptor);
}

// Only a regular file of the player's is opened, never through a link: a pipe would hang the open,
// a folder or another user's file (planted where the game keeps its own) must not be taken as the
// store. Such a file, and one the player cannot read, is damage, for the caller to set aside.
void RefuseStrange(const std::filesystem::path& file) {
  if (!IsAbsentOrPlainFile(file)) {
    throw DatabaseError(fmt::format("{}: not a plain file of the player's own", file.string()),
                        true);
  }
  const int descriptor = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor >= 0) {
    close(descriptor);
  } else if (errno == EACCES || errno == EPERM) {
    throw DatabaseError(fmt::format("{}: cannot be read", file.string()), true);
  }
}

}  // namespace

Database::Database(const std::filesystem::path& file)
    : _name(file.string()), _connection(nullptr, sqlite3_close) {
  if (file != ":memory:") {
    RefuseStrange(file);
    CreatePrivately(file);
  }
  sqlite3* connection = nullptr;
  const int status =
      sqlite3_open_v2(file.c_str(), &connection,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  _connection.reset(connection);
  Check(status);
  sqlite3_busy_timeout(connection, kBusyMilliseconds);
}

void Database::Finalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

sqlite3_stmt* Database::Prepared(std::string_view sql) {
  if (const auto found = _statements.find(sql); found != _statements.end()) {
    return found->second.get();
  }
  sqlite3_stmt* prepared = nullptr;
  Check(sqlite3_prepare_v3(_connection.get(), sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &prepared, nullptr));
  Statement statement(prepared);
  // Text with no statement in it compiles to none, and running that fails as it always did.
  if (!statement) return nullptr;
  if (_statements.size() >= kMostStatements) _statements.clear();
  return _statements.emplace(std::string(sql), std::move(statement)).first->second.get();
}

std::vector<Database::Row> Database::Run(std::string_view sql,
                                         const std::vector<Value>& parameters) {
  sqlite3_stmt* statement = Prepared(sql);
  // A statement left stepping would hold its transaction open, and its parameters point into
  // `parameters`.
  const auto reset = [](sqlite3_stmt* kept) {
    sqlite3_reset(kept);
    sqlite3_clear_bindings(kept);
  };
  const std::unique_ptr<sqlite3_stmt, decltype(reset)> rewind(statement, reset);
  int index = 0;
  for (const Value& parameter : parameters)
    Check(std::visit(Binder{statement, ++index}, parameter));

  std::vector<Row> rows;
  int status;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
    Row& row = rows.emplace_back();
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      row.values.push_back(ReadColumn(statement, column));
    }
  }
  Check(status);
  return rows;
}

void Database::RunScript(const std::string& sql) {
  Check(sqlite3_exec(_connection.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

void Database::Transaction(const std::function<void()>& work) {
  Run("BEGIN IMMEDIATE");
  try {
    work();
    Run("COMMIT");
  } catch (...) {
    // Unchecked: after some errors SQLite has already rolled back.
    sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

int Database::ChangedRows() const { return sqlite3_changes(_connection.get()); }

void Database::Check(int status) const {
  if (status == SQLITE_OK || status == SQLITE_DONE) return;
  throw DatabaseError(fmt::format("{}: {}", _name, sqlite3_errmsg(_connection.get())),
                      status == SQLITE_CORRUPT || status == SQLITE_NOTADB || status == SQLITE_ERROR,
                      (status & 0xff) == SQLITE_FULL);
}

}  // namespace engine

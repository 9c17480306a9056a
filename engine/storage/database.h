#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DatabaseError : public Error {
 public:
  DatabaseError(const std::string& message, bool isDamage, bool isFull = false)
      : Error(message), isDamage(isDamage), isFull(isFull) {}
  std::string_view TypeName() const override { return "DatabaseError"; }

  bool isDamage;  // The file's content is bad, as opposed to the disk being full or read-only.
  bool isFull;    // The disk, or the size the file may grow to.
};

// An SQLite file that only its owner can read. Values always travel as "?" parameters. For one
// thread at a time. Failures throw DatabaseError. Statements are compiled once and kept, as the
// same few are run again and again.
//
//   for (auto& row : db.Run("SELECT name FROM users WHERE id = ?", {id})) Greet(row.Text(0));
class Database {
 public:
  using Value = std::variant<std::nullptr_t, int64_t, double, std::string>;

  struct Row {
    bool IsNull(size_t column) const { return values.at(column).index() == 0; }
    int64_t Int(size_t column) const { return std::get<int64_t>(values.at(column)); }
    double Real(size_t column) const { return std::get<double>(values.at(column)); }
    const std::string& Text(size_t column) const {
      return std::get<std::string>(values.at(column));
    }

    std::vector<Value> values;
  };

  explicit Database(const std::filesystem::path& file);  // Or ":memory:".

  // One statement, and the rows it gives.
  std::vector<Row> Run(std::string_view sql, const std::vector<Value>& parameters = {});
  // Several statements without parameters, such as a schema.
  void RunScript(const std::string& sql);
  // Commits all that `work` does or, if it throws, none of it.
  void Transaction(const std::function<void()>& work);
  int ChangedRows() const;  // By the last statement.

 private:
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

  sqlite3_stmt* Prepared(std::string_view sql);
  void Check(int status) const;

  std::string _name;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
  // By their text. They go before the connection, which does not close while any is left.
  std::map<std::string, Statement, std::less<>> _statements;
};

}  // namespace engine

#include "engine/storage/database.h"

#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/base/paths.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

class DatabaseTest : public EngineTest {
 protected:
  static std::vector<int64_t> Ints(Database& database, std::string_view sql) {
    std::vector<int64_t> values;
    for (const Database::Row& row : database.Run(sql)) values.push_back(row.Int(0));
    return values;
  }
};

// Statements are kept from one run to the next: each run must find them as if they were new.
TEST_F(DatabaseTest, AStatementRunAgainTakesItsNewParametersAndHoldsNothingOpen) {
  Database db(DataPath("kept.db"));
  db.RunScript("CREATE TABLE t (k INTEGER PRIMARY KEY, v)");
  for (int k = 0; k < 3; ++k) db.Run("INSERT INTO t VALUES (?, ?)", {int64_t{k}, "v"});
  EXPECT_THROW(db.Run("INSERT INTO t VALUES (?, ?)", {int64_t{1}, "again"}), DatabaseError);
  db.Run("INSERT INTO t VALUES (?, ?)", {int64_t{3}, nullptr});
  EXPECT_TRUE(db.Run("SELECT v FROM t WHERE k = ?", {int64_t{3}}).at(0).IsNull(0));
  EXPECT_EQ(db.Run("SELECT v FROM t WHERE k = ?", {int64_t{2}}).at(0).Text(0), "v");

  // A read, a failed write and a transaction that threw all leave the file free for another.
  EXPECT_THAT(Ints(db, "SELECT k FROM t ORDER BY k"), ElementsAre(0, 1, 2, 3));
  EXPECT_THROW(db.Transaction([&] {
    db.Run("DELETE FROM t WHERE k = ?", {int64_t{0}});
    db.Run("INSERT INTO t VALUES (?, ?)", {int64_t{1}, "again"});
  }),
               DatabaseError);
  Database other(DataPath("kept.db"));
  other.Run("DELETE FROM t WHERE k = ?", {int64_t{3}});
  EXPECT_THAT(Ints(db, "SELECT k FROM t ORDER BY k"), ElementsAre(0, 1, 2));

  // A changed table, and many more statements than are kept.
  db.RunScript("DROP TABLE t; CREATE TABLE t (k INTEGER PRIMARY KEY)");
  db.Run("INSERT INTO t VALUES (?)", {int64_t{9}});
  EXPECT_THAT(Ints(db, "SELECT k FROM t ORDER BY k"), ElementsAre(9));
  for (int i = 0; i < 100; ++i) {
    EXPECT_THAT(Ints(db, fmt::format("SELECT k + {} FROM t", i)), ElementsAre(9 + i));
  }
  EXPECT_THAT(Ints(db, "SELECT k FROM t ORDER BY k"), ElementsAre(9));
  EXPECT_THROW(db.Run("  "), DatabaseError);
}

// Two devices of one player share a backend's file: the second to write waits its turn rather than
// failing with "database is locked".
TEST_F(DatabaseTest, TwoConnectionsTakeTurnsAtWriting) {
  Database first(DataPath("shared.db"));
  first.RunScript("CREATE TABLE t (k INTEGER PRIMARY KEY)");
  std::promise<void> holding;
  std::thread writer([&] {
    first.Transaction([&] {
      first.Run("INSERT INTO t VALUES (1)");
      holding.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
  });
  holding.get_future().wait();
  Database second(DataPath("shared.db"));
  EXPECT_NO_THROW(second.Transaction([&] { second.Run("INSERT INTO t VALUES (2)"); }));
  EXPECT_NO_THROW(second.Run("INSERT INTO t VALUES (3)"));
  writer.join();
  EXPECT_THAT(Ints(second, "SELECT k FROM t ORDER BY k"), ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace engine

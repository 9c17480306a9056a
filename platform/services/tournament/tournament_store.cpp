/*
 * Keeps tournaments, matches and players in one SQLite file, mostly one statement to a method.
 * Opening runs the schema, and row readers turn the results into the structs. Times are stored as
 * ticks and come back marked as UTC. The store opens no transaction by itself after the schema, so
 * a caller whose steps belong together wraps them in Transaction. Deleting a match takes its
 * players along through the foreign key.
 */
#include "platform/services/tournament/tournament_store.h"

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace platform::tournament {
namespace {

using engine::Database;
using engine::DateTime;
using engine::DateTimeKind;

constexpr const char* kSchema = R"(
  PRAGMA foreign_keys = ON;
  BEGIN;
  CREATE TABLE IF NOT EXISTS tournaments(id TEXT PRIMARY KEY, days TEXT NOT NULL,
    created INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS matches(id TEXT PRIMARY KEY,
    tournament TEXT NOT NULL REFERENCES tournaments ON DELETE CASCADE,
    window_start INTEGER NOT NULL, start INTEGER NOT NULL, end INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS matches_by_window ON matches(tournament, window_start, start);
  CREATE TABLE IF NOT EXISTS players(id TEXT PRIMARY KEY,
    match TEXT NOT NULL REFERENCES matches ON DELETE CASCADE, user TEXT NOT NULL,
    simulated INTEGER NOT NULL, seed INTEGER NOT NULL, score INTEGER NOT NULL,
    updated INTEGER NOT NULL, joined INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS players_by_match ON players(match);
  CREATE INDEX IF NOT EXISTS players_by_user ON players(user);
  COMMIT;
)";

Database Open(const std::filesystem::path& file) {
  const auto openWithSchema = [&] {
    Database db(file);
    db.RunScript(kSchema);
    return db;
  };
  // The failed connection is destroyed before the handler runs, so the file is no longer held by
  // it when it is set aside. Errors other than damage are passed on and leave the file in place; a
  // failure of the second attempt is passed on too.
  try {
    return openWithSchema();
  } catch (const engine::DatabaseError& error) {
    if (!error.isDamage) throw;
    engine::Log::Warning("The local tournament service starts afresh: {}", error.what());
    engine::SetAside(file);
    return openWithSchema();
  }
}

DateTime Utc(int64_t ticks) { return DateTime(ticks, DateTimeKind::Utc); }

TournamentStore::Match MatchOf(const Database::Row& row) {
  return {row.Text(0), row.Text(1), Utc(row.Int(2)), Utc(row.Int(3)), Utc(row.Int(4))};
}

// The indexes follow kPlayerColumns, and OpenPlayer's own column list must keep the same order.
// SQLite integers are signed, so a seed is cast both ways: the largest one is stored as -1 and
// comes back unchanged.
TournamentStore::Player PlayerOf(const Database::Row& row) {
  return {row.Text(0),
          row.Text(1),
          row.Text(2),
          row.Int(3) != 0,
          static_cast<uint64_t>(row.Int(4)),
          row.Int(5),
          Utc(row.Int(6)),
          Utc(row.Int(7))};
}

constexpr const char* kMatchColumns =
    "SELECT id, tournament, window_start, start, end FROM matches";
constexpr const char* kPlayerColumns =
    "SELECT id, match, user, simulated, seed, score, updated, joined FROM players";

}  // namespace

TournamentStore::TournamentStore(const std::filesystem::path& file) : _db(Open(file)) {}

// An empty text is a known tournament without open days, which is not the same as none: RulesOf
// creates the tournament on none.
std::optional<std::string> TournamentStore::TournamentDays(const std::string& id) {
  const auto rows = _db.Run("SELECT days FROM tournaments WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return rows[0].Text(0);
}

std::optional<DateTime> TournamentStore::TournamentCreatedAt(const std::string& id) {
  const auto rows = _db.Run("SELECT created FROM tournaments WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return Utc(rows[0].Int(0));
}

std::vector<std::string> TournamentStore::TournamentIds() {
  std::vector<std::string> ids;
  for (const auto& row : _db.Run("SELECT id FROM tournaments ORDER BY rowid")) {
    ids.push_back(row.Text(0));
  }
  return ids;
}

// If the id exists, its days and creation time stay as they were.
void TournamentStore::AddTournament(const std::string& id, const std::string& days,
                                    DateTime createdAt) {
  _db.Run("INSERT OR IGNORE INTO tournaments VALUES(?, ?, ?)", {id, days, createdAt.Ticks()});
}

std::optional<TournamentStore::Match> TournamentStore::FindMatch(const std::string& id) {
  const auto rows = _db.Run(std::string(kMatchColumns) + " WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return MatchOf(rows[0]);
}

// The row id decides between groups that started at the same tick, so the one added last wins. The
// window's start must match to the tick.
std::optional<TournamentStore::Match> TournamentStore::NewestMatch(const std::string& tournament,
                                                                   DateTime windowStart) {
  const auto rows = _db.Run(std::string(kMatchColumns) +
                                " WHERE tournament = ? AND window_start = ?"
                                " ORDER BY start DESC, rowid DESC LIMIT 1",
                            {tournament, windowStart.Ticks()});
  if (rows.empty()) return std::nullopt;
  return MatchOf(rows[0]);
}

void TournamentStore::AddMatch(const Match& match) {
  _db.Run("INSERT INTO matches VALUES(?, ?, ?, ?, ?)",
          {match.id, match.tournament, match.windowStart.Ticks(), match.start.Ticks(),
           match.end.Ticks()});
}

int TournamentStore::MatchCount(const std::string& tournament, DateTime windowStart) {
  return static_cast<int>(
      _db.Run("SELECT COUNT(*) FROM matches WHERE tournament = ? AND window_start = ?",
              {tournament, windowStart.Ticks()})
          .at(0)
          .Int(0));
}

// Counts opponents as well: a new group with 45 of them stands at 45, and at 46 after its first
// real player.
int TournamentStore::PlayerCount(const std::string& match) {
  return static_cast<int>(
      _db.Run("SELECT COUNT(*) FROM players WHERE match = ?", {match}).at(0).Int(0));
}

// Row order is the order of joining, with a group's opponents ahead of its real players.
std::vector<TournamentStore::Player> TournamentStore::Players(const std::string& match) {
  std::vector<Player> players;
  for (const auto& row :
       _db.Run(std::string(kPlayerColumns) + " WHERE match = ? ORDER BY rowid", {match})) {
    players.push_back(PlayerOf(row));
  }
  return players;
}

std::optional<TournamentStore::Player> TournamentStore::FindPlayer(const std::string& id) {
  const auto rows = _db.Run(std::string(kPlayerColumns) + " WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return PlayerOf(rows[0]);
}

std::optional<TournamentStore::Player> TournamentStore::OpenPlayer(const std::string& user,
                                                                   const std::string& tournament,
                                                                   DateTime now) {
  // Both tables have an id, so the columns are spelled out with their table. The end is exclusive:
  // a match that ends exactly at `now` is no longer open.
  const auto rows = _db.Run(
      "SELECT p.id, p.match, p.user, p.simulated, p.seed, p.score, p.updated, p.joined"
      " FROM players p JOIN matches m ON m.id = p.match"
      " WHERE p.user = ? AND p.simulated = 0 AND m.tournament = ? AND m.end > ?"
      " ORDER BY m.start DESC LIMIT 1",
      {user, tournament, now.Ticks()});
  if (rows.empty()) return std::nullopt;
  return PlayerOf(rows[0]);
}

// A real user's id finds nothing here, and the profiles route then turns to the face lookup.
std::optional<TournamentStore::Player> TournamentStore::SimulatedUser(const std::string& user) {
  const auto rows =
      _db.Run(std::string(kPlayerColumns) + " WHERE user = ? AND simulated = 1 LIMIT 1", {user});
  if (rows.empty()) return std::nullopt;
  return PlayerOf(rows[0]);
}

void TournamentStore::AddPlayer(const Player& player) {
  _db.Run("INSERT INTO players VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
          {player.id, player.match, player.user, static_cast<int64_t>(player.simulated),
           static_cast<int64_t>(player.seed), player.score, player.updatedAt.Ticks(),
           player.joinedAt.Ticks()});
}

// An unknown id changes no row and raises no error, so Submit looks the player up first.
void TournamentStore::SetScore(const std::string& player, int64_t score, DateTime at) {
  _db.Run("UPDATE players SET score = ?, updated = ? WHERE id = ?", {score, at.Ticks(), player});
}

// The players go by the cascade, which works only with foreign keys switched on. A match that
// ended exactly at `before` stays, and so do the tournaments.
void TournamentStore::PruneEndedBefore(DateTime before) {
  _db.Run("DELETE FROM matches WHERE end < ?", {before.Ticks()});
}

}  // namespace platform::tournament

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/storage/database.h"

namespace platform::tournament {

// What the local tournament service keeps: tournaments, their matches (groups) and the players in
// them, real and simulated. For one thread at a time.
class TournamentStore {
 public:
  struct Match {
    std::string id, tournament;
    engine::DateTime windowStart, start, end;
  };
  struct Player {
    std::string id, match, user;
    bool simulated = false;
    uint64_t seed = 0;
    int64_t score = 0;
    engine::DateTime updatedAt, joinedAt;
  };

  // A damaged file is set aside and begun anew.
  explicit TournamentStore(const std::filesystem::path& file);

  void Transaction(const std::function<void()>& work) { _db.Transaction(work); }

  // The open days of a tournament, as a string of weekday digits (Sunday 0); none if unknown.
  std::optional<std::string> TournamentDays(const std::string& id);
  void AddTournament(const std::string& id, const std::string& days, engine::DateTime createdAt);
  std::optional<engine::DateTime> TournamentCreatedAt(const std::string& id);
  std::vector<std::string> TournamentIds();

  std::optional<Match> FindMatch(const std::string& id);
  std::optional<Match> NewestMatch(const std::string& tournament, engine::DateTime windowStart);
  void AddMatch(const Match& match);
  int MatchCount(const std::string& tournament, engine::DateTime windowStart);
  int PlayerCount(const std::string& match);

  std::vector<Player> Players(const std::string& match);
  std::optional<Player> FindPlayer(const std::string& id);
  // The user's real player in the tournament whose match has not ended by `now`.
  std::optional<Player> OpenPlayer(const std::string& user, const std::string& tournament,
                                   engine::DateTime now);
  std::optional<Player> SimulatedUser(const std::string& user);
  void AddPlayer(const Player& player);
  void SetScore(const std::string& player, int64_t score, engine::DateTime at);

  // Forgets the matches that ended before `before`, with their players.
  void PruneEndedBefore(engine::DateTime before);

 private:
  engine::Database _db;
};

}  // namespace platform::tournament

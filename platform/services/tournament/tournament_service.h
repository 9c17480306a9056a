#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "engine/base/json_fields.h"
#include "platform/services/loopback_server.h"
#include "platform/services/tournament/tournament_rules.h"
#include "platform/services/tournament/tournament_store.h"

namespace platform::tournament {

// The settings section "tournament" of the local tournament service.
struct TournamentServiceSettings {
  static constexpr std::string_view kSection = "tournament";
  // A group is seated in one call, under the backend's lock, and its board is one reply.
  static constexpr int kMaxGroupSize = 1000;
  std::string openDays = "friday,saturday,sunday";  // of the tournaments made on first use
  double clockShiftHours = 0;                       // added to the machine's UTC
  int groupSize = 50;
  int opponents = 45;  // simulated players seated in each new group
  int64_t maxScore = 20'000;
  JSON_FIELDS(openDays, clockShiftHours, groupSize, opponents, maxScore)
  void Validate() const;
};

// The tournament that the game ships with: it opens an event every day.
inline constexpr std::string_view kEveryDayTournamentId = "6b1f0c2e-9a47-4d3b-8e55-2c7a1d9f0b34";

// A real user's public face, from the accounts' own profiles.
struct PublicFace {
  std::string displayName;
  int avatarIndex = 0;
};
using FaceLookup = std::function<std::optional<PublicFace>(const std::string& userId)>;

// Answers as the tournament service does, on the local backend's loopback server, with its own
// SQLite file. A tournament is made on the first request that names it. For one thread at a time.
class TournamentService {
 public:
  explicit TournamentService(const std::filesystem::path& file);

  static bool Serves(const ServerRequest& request);
  // `caller` is the user id of the checked token.
  ServerReply Serve(const ServerRequest& request, const std::string& caller,
                    const FaceLookup& faces);

  // The service's clock: the engine's UTC and the setting's shift.
  static engine::DateTime Now();
  // A service that is down answers 503 to everything, as one behind a failing gateway does.
  static void SetDown(bool down);
  static bool IsDown();

  // The same operations without HTTP, for tests and the benchmark. They throw Refused; Batch runs
  // several in one transaction.
  void Batch(const std::function<void()>& work) { _store.Transaction(work); }
  engine::Json EventInfo(const std::string& tournament, engine::DateTime now);
  engine::Json Join(const std::string& tournament, const std::string& user, engine::DateTime now);
  engine::Json Ranks(const std::string& match, engine::DateTime now);
  engine::Json Submit(const std::string& player, const std::string& caller, int64_t score,
                      engine::DateTime now);

 private:
  TournamentRules RulesOf(const std::string& tournament, engine::DateTime now);
  engine::Json PlayerJson(const TournamentStore::Player& player, engine::DateTime now,
                          const FaceLookup& faces, std::string_view language = {});
  engine::Json MatchJson(const TournamentStore::Match& match, engine::DateTime now);
  engine::Json UserJson(const TournamentStore::Player& player, const FaceLookup& faces,
                        std::string_view language);
  engine::Json Route(const ServerRequest& request, const std::string& caller,
                     const FaceLookup& faces, engine::DateTime now);

  TournamentStore _store;
};

// Ends a request with an error status and a message, as the real service words them.
class Refused : public engine::Error {
 public:
  Refused(int status, const std::string& message) : Error(message), status(status) {}
  int status;
};

}  // namespace platform::tournament

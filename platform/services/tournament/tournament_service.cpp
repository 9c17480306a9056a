/*
 * Answers tournament requests as JSON, with SQLite behind it through the store. Serve opens one
 * transaction, reads the clock once and hands both to Route, which matches the path and calls the
 * operation for it. An operation first gets its rules from RulesOf, which also creates a
 * tournament not yet stored, so even a plain read can write. Bad input and closed events leave as
 * a thrown Refused, which Serve turns into an error reply. Opponents keep a seed instead of a
 * score: their totals are worked out whenever a ranking is read.
 */
#include "platform/services/tournament/tournament_service.h"

#include <algorithm>
#include <atomic>
#include <charconv>

#include "engine/base/app_config.h"
#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/services/tournament/opponent_model.h"

namespace platform::tournament {
namespace {

using engine::DateTime;
using engine::DayOfWeek;
using engine::Guid;
using engine::Json;
using engine::TimeSpan;

constexpr std::string_view kPrefix = "/v1/tournaments";
constexpr std::string_view kProfiles = "/v1/profiles/public/";
// The position of a name is its DayOfWeek value, Sunday 0, so the order must not change. The match
// is by exact lower case.
constexpr std::array<std::string_view, 7> kDayNames = {"sunday",   "monday", "tuesday", "wednesday",
                                                       "thursday", "friday", "saturday"};
// The wire's own names, Monday first.
constexpr std::array<std::string_view, 7> kWireDays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                       "THURSDAY", "FRIDAY", "SATURDAY"};
// Ended matches keep answering for this long; the game reads a final rank within days.
constexpr int kKeptDays = 60;

// The first language of an Accept-Language header, without its region: "ar" of "ar-EG, en;q=0.5".
std::string RequestedLanguage(const ServerRequest& request) {
  // Header names are looked up in lower case. The cut falls at the first of several separators, so
  // "pt_BR" gives "pt" and "en;q=0.5" gives "en"; a header with none of them is taken whole.
  const auto header = request.headers.find("accept-language");
  if (header == request.headers.end()) return "";
  const std::string_view first = engine::Trim(header->second);
  return engine::ToLower(engine::Trim(first.substr(0, first.find_first_of("-_;,"))));
}

// One unknown word fails the whole list, while empty pieces are skipped: "friday,,sunday" gives
// Friday and Sunday. An empty text therefore gives an empty list, not a failure, and Validate
// accepts it.
std::optional<std::vector<DayOfWeek>> ParseDays(std::string_view text) {
  std::vector<DayOfWeek> days;
  for (const std::string& part : engine::Split(text, ',')) {
    const std::string word(engine::Trim(part));
    if (word.empty()) continue;
    const auto found = std::ranges::find(kDayNames, word);
    if (found == kDayNames.end()) return std::nullopt;
    days.push_back(static_cast<DayOfWeek>(found - kDayNames.begin()));
  }
  return days;
}

// The stored form, one digit a day: "friday,saturday,sunday" becomes "560". DaysOf reads it back
// without checks, so nothing but such digits may reach the days column.
std::string DaysText(const std::vector<DayOfWeek>& days) {
  std::string text;
  for (const DayOfWeek day : days) text += static_cast<char>('0' + static_cast<int>(day));
  return text;
}

std::vector<DayOfWeek> DaysOf(std::string_view text) {
  std::vector<DayOfWeek> days;
  for (const char c : text) days.push_back(static_cast<DayOfWeek>(c - '0'));
  return days;
}

const TournamentServiceSettings& Settings() { return engine::Config<TournamentServiceSettings>(); }

std::string Iso(DateTime time) { return time.WithKind(engine::DateTimeKind::Utc).ToIso(); }

// The remaining time runs to the end even when the range has not begun, and stops at zero once it
// is over.
Json Range(DateTime start, DateTime end, DateTime now) {
  return Json::Object({{"startDate", Iso(start)},
                       {"endDate", Iso(end)},
                       {"remainingTime", std::max<int64_t>(0, (end - now).Ticks() / 10'000)},
                       {"currentUtcTime", Iso(now)}});
}

Json EventJson(const EventWindow& window, DateTime now) {
  return Json::Object({{"dayOfWeek", kWireDays[static_cast<int>(window.start.Weekday())]},
                       {"dateRange", Range(window.start, window.end, now)}});
}

// The store compares ids as text, so each spelling of a GUID must first come to the one form that
// NewId also writes. Without this, a differently written id would miss its row.
std::string CanonicalId(std::string_view text, std::string_view what) {
  const auto id = Guid::Parse(text);
  if (!id) throw Refused(400, fmt::format("'{}' is not a valid {} id.", text, what));
  return id->ToString();
}

// The whole text must be used up: "12a" stops at the letter and is refused, as are an empty text
// and a number too large for 64 bits. A minus sign parses; whether the value is allowed is left to
// CheckScore.
int64_t ParseScore(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw Refused(400, "The score must be a whole number.");
  }
  return value;
}

// From the system's generator: the engine's seeded one belongs to the main thread.
std::string NewId() {
  const std::optional<Guid> id = Guid::Parse(engine::ToHex(engine::RandomBytes(16)));
  if (!id) throw engine::InvalidOperationError("Sixteen random bytes did not make a GUID.");
  return id->ToString();
}

}  // namespace

void TournamentServiceSettings::Validate() const {
  if (!ParseDays(openDays))
    throw engine::JsonError("openDays: expected weekday names, such as friday");
  if (groupSize < 1 || groupSize > kMaxGroupSize)
    throw engine::JsonError(fmt::format("groupSize: expected 1 to {}", kMaxGroupSize));
  // Opponents stay below the group size so that the player who opens a group finds a seat in it.
  // With 50 seats and 45 opponents, five are left for real players.
  if (opponents < 0 || opponents >= groupSize) {
    throw engine::JsonError("opponents: expected at least 0 and fewer than groupSize");
  }
  if (maxScore < 1) throw engine::JsonError("maxScore: expected at least 1");
}

TournamentService::TournamentService(const std::filesystem::path& file) : _store(file) {}

// The slash is added before the prefix test so that a path such as "/v1/tournamentsx" is not
// claimed. An unknown path below the prefix is claimed, and Route answers it with 404.
bool TournamentService::Serves(const ServerRequest& request) {
  const std::string_view path = request.path;
  return path == kPrefix || path.starts_with(std::string(kPrefix) + "/") ||
         path.starts_with(kProfiles);
}

DateTime TournamentService::Now() {
  return DateTime::UtcNow().WithKind(engine::DateTimeKind::Utc) +
         TimeSpan::FromHours(Settings().clockShiftHours);
}

namespace {
// One flag for all instances in the process, atomic so that it can be set from a thread other than
// the serving one. A request already past the check in Serve still runs to its end.
std::atomic<bool> isDown = false;
}

void TournamentService::SetDown(bool down) { isDown = down; }
bool TournamentService::IsDown() { return isDown; }

ServerReply TournamentService::Serve(const ServerRequest& request, const std::string& caller,
                                     const FaceLookup& faces) {
  // The down check sits inside the try so that it takes the same way out as any other refusal.
  // Exceptions other than Refused are not caught here and reach the caller.
  try {
    if (isDown) throw Refused(503, "The tournament service is down.");
    Json reply;
    _store.Transaction([&] { reply = Route(request, caller, faces, Now()); });
    return {.body = reply.Dump()};
  } catch (const Refused& refused) {
    return {refused.status,
            Json::Object({{"status", refused.status}, {"message", refused.what()}}).Dump()};
  }
}

// The open days are fixed when the tournament is made and read from the store afterwards, so a
// changed openDays setting reaches new tournaments only. Group size and score cap come from the
// settings on each call and apply to old tournaments too. The daily start and the durations keep
// the defaults of TournamentRules.
TournamentRules TournamentService::RulesOf(const std::string& tournament, DateTime now) {
  std::optional<std::string> days = _store.TournamentDays(tournament);
  if (!days) {
    // Any tournament that a client names is made on its first request.
    days = tournament == kEveryDayTournamentId
               ? std::string("0123456")
               : DaysText(ParseDays(Settings().openDays).value_or(std::vector<DayOfWeek>{}));
    _store.AddTournament(tournament, *days, now);
  }
  TournamentRules rules;
  rules.openDays = DaysOf(*days);
  rules.groupSize = Settings().groupSize;
  rules.maxScore = Settings().maxScore;
  return rules;
}

Json TournamentService::EventInfo(const std::string& tournament, DateTime now) {
  const TournamentRules rules = RulesOf(tournament, now);
  if (const auto running = RunningWindow(rules, now)) {
    return Json::Object({{"active", true}, {"eventData", EventJson(*running, now)}});
  }
  const auto next = NextWindow(rules, now);
  // With no window to come, both dates are the minimum time and the remaining time is zero, so the
  // reply keeps its shape. The next-event route answers 404 in that case.
  const EventWindow window = next.value_or(EventWindow{DateTime::Min(), DateTime::Min()});
  return Json::Object({{"active", false}, {"eventData", EventJson(window, now)}});
}

Json TournamentService::Join(const std::string& tournament, const std::string& user, DateTime now) {
  const TournamentRules rules = RulesOf(tournament, now);
  const auto window = RunningWindow(rules, now);
  if (!window) throw Refused(400, "No arena is running.");
  // Joining again while the group is open returns the same player, so a repeated request takes no
  // second seat. The empty face lookup leaves a real player's display name blank in this reply.
  if (const auto open = _store.OpenPlayer(user, tournament, now)) return PlayerJson(*open, now, {});
  // Old matches are cleared here, just before new rows are added; a join that finds an open player
  // does not get this far.
  _store.PruneEndedBefore(now.AddDays(-kKeptDays));

  // Just the newest group is considered, so free seats in an older group of the window are not
  // filled any more. Without a group, the end and the count passed below are mere fillers.
  std::optional<TournamentStore::Match> group = _store.NewestMatch(tournament, window->start);
  if (NeedsNewGroup(rules, group.has_value(), group ? group->end : now,
                    group ? _store.PlayerCount(group->id) : 0, now)) {
    // The opponents of a window's n-th group are the same on every run.
    const std::string lineage = fmt::format("{}/{}/{}", tournament, window->start.Ticks(),
                                            _store.MatchCount(tournament, window->start));
    // The lineage above counts the groups before this one is stored, so a window's first group has
    // number 0. It leaves out the new id, which is random and would change the opponents from run
    // to run. A later group starts at `now` but keeps the window's start, by which it is found
    // again.
    group = TournamentStore::Match{NewId(), tournament, window->start, now,
                                   GroupEnd(rules, *window, now)};
    // The match goes in before its players, because their rows refer to it by foreign key.
    _store.AddMatch(*group);
    for (int seat = 0; seat < Settings().opponents; ++seat) {
      const uint64_t seed = OpponentSeed(lineage, seat);
      // An opponent gets a user id of its own, apart from its player id, by which the profiles
      // route finds the seed again. The stored score stays 0.
      _store.AddPlayer({NewId(), group->id, NewId(), true, seed, 0, now, now});
    }
  }
  const TournamentStore::Player player{NewId(), group->id, user, false, 0, 0, now, now};
  _store.AddPlayer(player);
  return PlayerJson(player, now, {});
}

Json TournamentService::Submit(const std::string& playerId, const std::string& caller,
                               int64_t score, DateTime now) {
  const auto player = _store.FindPlayer(playerId);
  // A player is the caller's own: nobody sends scores for another.
  if (!player || player->simulated || player->user != caller) {
    // An unknown id, an opponent and another user's player all get the same answer.
    throw Refused(400, fmt::format("Unknown player {}.", playerId));
  }
  const auto match = _store.FindMatch(player->match);
  if (!match) throw Refused(400, fmt::format("Unknown player {}.", playerId));
  switch (CheckScore(RulesOf(match->tournament, now), score, now, match->end)) {
    case ScoreVerdict::GroupClosed:
      throw Refused(400,
                    fmt::format("Match {} takes no more scores because it is FINISHED", match->id));
    case ScoreVerdict::NotPositive:
      throw Refused(400, "The score must be above 0.");
    // The wording counts from one above the cap: with a cap of 20,000 it reads "less than 20001".
    case ScoreVerdict::AboveCap:
      throw Refused(400, fmt::format("Score must be less than {}", Settings().maxScore + 1));
    case ScoreVerdict::Accepted:
      break;
  }
  // The time moves even if the total is unchanged. As the earlier of two equal scores ranks first,
  // sending the same total again can cost a place.
  _store.SetScore(player->id, score, now);
  // The reply is built from a patched copy instead of a second read, so it must change the same
  // fields as SetScore.
  TournamentStore::Player updated = *player;
  updated.score = score;
  updated.updatedAt = now;
  return PlayerJson(updated, now, {});
}

// Builds a request and sends it through Route, so tests see the same ranking as a client. There is
// no transaction around it unless the caller uses Batch, and no face lookup, so real players have
// blank names.
Json TournamentService::Ranks(const std::string& matchId, DateTime now) {
  return Route({.method = "GET", .path = std::string(kPrefix) + "/ranks/" + matchId}, {}, {}, now);
}

// The start belongs to the match and the end does not: at exactly `end` the status is already
// FINISHED.
Json TournamentService::MatchJson(const TournamentStore::Match& match, DateTime now) {
  return Json::Object({{"id", match.id},
                       {"name", "Group " + match.id.substr(0, 8)},
                       {"status", now < match.start ? "PENDING"
                                  : now < match.end ? "STARTED"
                                                    : "FINISHED"},
                       {"dateRange", Range(match.start, match.end, now)}});
}

// Opponents and real users share one set of fields, and no flag tells them apart. An opponent's
// name comes from its seed and the language, a real one from the lookup; without a lookup or a
// match there, the name is blank.
Json TournamentService::UserJson(const TournamentStore::Player& player, const FaceLookup& faces,
                                 std::string_view language) {
  PublicFace face;
  if (player.simulated) {
    face = {OpponentName(player.seed, language), OpponentAvatar(player.seed)};
  } else if (faces) {
    face = faces(player.user).value_or(PublicFace{});
  }
  return Json::Object(
      {{"id", player.user},
       {"username", "player-" + player.user.substr(0, 8)},
       {"deviceId", ""},
       {"vendorAdId", ""},
       {"platform", "ANDROID"},
       {"region", "WORLD_WIDE"},
       {"game", "pondero"},
       {"profile", Json::Object({{"displayName", face.displayName}, {"avatarIconUrl", ""}})},
       {"gameData", Json::Object()}});
}

// Shows the stored score, which is right for real players alone; Join, Submit and the
// active-player route pass no others. An opponent would show 0 here.
Json TournamentService::PlayerJson(const TournamentStore::Player& player, DateTime now,
                                   const FaceLookup& faces, std::string_view language) {
  const auto match = _store.FindMatch(player.match);
  if (!match) throw Refused(404, "The player's match is gone.");
  return Json::Object({{"id", player.id},
                       {"score", player.score},
                       {"user", UserJson(player, faces, language)},
                       {"match", MatchJson(*match, now)},
                       {"status", "ACTIVE"}});
}

Json TournamentService::Route(const ServerRequest& request, const std::string& caller,
                              const FaceLookup& faces, DateTime now) {
  const std::string_view path = request.path;
  // Gives the last path segment after a stem: "/join/abc" gives "abc" for "/join/", while
  // "/join/abc/d" gives none and falls through to the other routes. Text that cannot be decoded
  // becomes empty instead of none, so the route still matches and the id check judges it.
  const auto argument = [&](std::string_view stem) -> std::optional<std::string> {
    const std::string full = std::string(kPrefix) + std::string(stem);
    if (!path.starts_with(full) || path.find('/', full.size()) != path.npos) return std::nullopt;
    return engine::PercentDecode(path.substr(full.size())).value_or("");
  };
  const bool get = request.method == "GET";
  const std::string language = RequestedLanguage(request);

  if (path.starts_with(kProfiles) && get) {
    Json profiles = Json::Array();
    // The list is decoded before it is split, so encoded commas separate ids too. Ids that do not
    // parse and users without a face are skipped, so the reply can be shorter than the list.
    const std::string list = engine::PercentDecode(path.substr(kProfiles.size())).value_or("");
    for (const std::string& text : engine::Split(list, ',')) {
      const auto id = Guid::Parse(engine::Trim(text));
      if (!id) continue;
      std::optional<PublicFace> face;
      if (const auto simulated = _store.SimulatedUser(id->ToString())) {
        face = PublicFace{OpponentName(simulated->seed, language), OpponentAvatar(simulated->seed)};
      } else if (faces) {
        face = faces(id->ToString());
      }
      if (!face) continue;
      profiles.Add(Json::Object({{"userId", id->ToString()},
                                 {"displayName", face->displayName},
                                 {"avatarIconUrl", ""},
                                 {"avatarIconIndex", face->avatarIndex},
                                 {"backgroundIndex", 0},
                                 {"frameIndex", 0},
                                 {"data", Json::Object()}}));
    }
    return profiles;
  }
  if (path == kPrefix && get) {
    Json list = Json::Array();
    // Called for its effect: it stores the everyday tournament if needed, so the list below has at
    // least that one.
    RulesOf(std::string(kEveryDayTournamentId), now);
    for (const std::string& id : _store.TournamentIds()) {
      const TournamentRules rules = RulesOf(id, now);
      Json days = Json::Array();
      for (const DayOfWeek day : rules.openDays) days.Add(kWireDays[static_cast<int>(day)]);
      const DateTime created = _store.TournamentCreatedAt(id).value_or(now);
      // Durations go out in whole minutes, so 24 hours become 1440.
      list.Add(
          Json::Object({{"id", id},
                        {"name", "Zibbo Arena"},
                        {"eventDays", days},
                        {"eventDuration", rules.eventDuration.Ticks() / TimeSpan::kTicksPerMinute},
                        {"matchDuration", rules.matchDuration.Ticks() / TimeSpan::kTicksPerMinute},
                        {"region", "WORLD_WIDE"},
                        {"dateRange", Range(created, rules.tournamentEnd, now)},
                        {"matchType", "TIME_BASED"},
                        {"scoreSubmissionType", "REPLACE"}}));
    }
    return list;
  }
  if (const auto id = argument("/event-info/"); id && get) {
    return EventInfo(CanonicalId(*id, "tournament"), now);
  }
  if (const auto id = argument("/next-event/"); id && get) {
    const auto next = NextWindow(RulesOf(CanonicalId(*id, "tournament"), now), now);
    if (!next) throw Refused(404, "The tournament has no next event.");
    return EventJson(*next, now);
  }
  if (const auto id = argument("/active-player/"); id && get) {
    const auto player = _store.OpenPlayer(caller, CanonicalId(*id, "tournament"), now);
    if (!player) throw Refused(404, "The user has no active player in this tournament.");
    return PlayerJson(*player, now, faces, language);
  }
  if (const auto id = argument("/join/"); id && get) {
    return Join(CanonicalId(*id, "tournament"), caller, now);
  }
  // Player and score are read from the query although this is a POST; the body is not looked at.
  if (path == std::string(kPrefix) + "/submit-score" && request.method == "POST") {
    const auto player = request.query.find("player"), score = request.query.find("score");
    if (player == request.query.end() || score == request.query.end()) {
      throw Refused(400, "Both player and score are required.");
    }
    return Submit(CanonicalId(player->second, "player"), caller, ParseScore(score->second), now);
  }
  if (const auto id = argument("/match/"); id && get) {
    const auto match = _store.FindMatch(CanonicalId(*id, "match"));
    if (!match) throw Refused(404, fmt::format("Unknown match {}.", *id));
    return MatchJson(*match, now);
  }
  if (const auto id = argument("/ranks/"); id && get) {
    const auto match = _store.FindMatch(CanonicalId(*id, "match"));
    if (!match) throw Refused(404, fmt::format("Unknown match {}.", *id));
    struct Row {
      TournamentStore::Player player;
      RankKey key;
    };
    std::vector<Row> rows;
    for (auto& player : _store.Players(match->id)) {
      RankKey key{player.score, player.updatedAt};
      // An opponent's score depends on its seed, the match's span and `now`, so the ranking moves
      // on without any write. The stored zero and its time are replaced.
      if (player.simulated) {
        const OpponentScore scored =
            ScoreAt(player.seed, match->start, match->end, now, Settings().maxScore);
        key = {scored.score, scored.updatedAt};
      }
      // The key must be made before this move, which empties the player.
      rows.push_back({std::move(player), key});
    }
    // Stable, so rows that tie on both score and time keep the seating order in which the store
    // returns them.
    std::ranges::stable_sort(rows,
                             [](const Row& a, const Row& b) { return RanksBefore(a.key, b.key); });
    Json ranks = Json::Array();
    // Places run on without sharing: two equal scores get, say, 3 and 4.
    int place = 0;
    for (const Row& row : rows) {
      ranks.Add(Json::Object({{"rank", ++place},
                              {"score", row.key.score},
                              {"createdAt", Iso(row.player.joinedAt)},
                              {"updatedAt", Iso(row.key.updatedAt)},
                              {"user", UserJson(row.player, faces, language)}}));
    }
    return ranks;
  }
  // A known path with the wrong method ends here as well, with 404.
  throw Refused(404, "The tournament service does not serve this.");
}

}  // namespace platform::tournament

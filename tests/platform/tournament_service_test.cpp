/*
 * Checks tournaments at three depths: the rules and the opponent model as plain functions of given
 * times, the HTTP interface of a LocalBackend, and TournamentService called directly on a database
 * file of its own. The HTTP tests register a device for a token, move the clock with GoTo and then
 * ask through Send or Get. The direct tests pass the time in as an argument instead. The dates lie
 * in early January 2026, where the 2nd is a Friday.
 */
#include "platform/services/tournament/tournament_service.h"

#include <algorithm>
#include <chrono>

#include "engine/base/app_config.h"
#include "engine/base/json.h"
#include "engine/base/paths.h"
#include "engine/base/strings.h"
#include "engine/base/time.h"
#include "engine/net/http.h"
#include "platform/services/backend/local_backend.h"
#include "platform/services/tournament/opponent_model.h"
#include "tests/support/engine_test.h"

namespace platform::tournament {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

// No test creates this tournament, yet it can be asked about and joined; it follows the weekend
// rules, unlike kEveryDayTournamentId.
const std::string kTournament = "11111111-2222-4333-8444-555555555555";

// Friday 2 January 2026, 07:59 UTC: a minute before the weekend's first event.
DateTime FridayMorning() { return DateTime::Utc(2026, 1, 2, 7, 59); }

class TournamentServiceTest : public EngineTest {
 protected:
  TournamentServiceTest() {
    GoTo(FridayMorning());
    Reopen();
  }
  // The old backend is gone before the new one opens the same file, so only what is on disk
  // carries over. Send asks for the address each time, since a new backend may have another.
  void Reopen() {
    _backend.reset();
    _backend.emplace(DataPath("backend.db"));
  }
  // ShiftUtc takes a difference, not a date, and it is measured from the clock as already shifted:
  // from 07:59 to 09:00 it is 3,660 seconds. An earlier date gives a negative one.
  void GoTo(DateTime when) { Time::ShiftUtc((when - DateTime::UtcNow()).TotalSeconds()); }

  std::string Register(const std::string& device) {
    const HttpResponse answer =
        Http::Send({"POST",
                    _backend->Address() + "/v1/users",
                    {{"X-GAME-ID", "game"}, {"Content-Type", "application/json"}},
                    Json::Object({{"deviceId", device}}).Dump()});
    return Json::Parse(answer.body)["token"]["access_token"].AsString();
  }

  HttpResponse Send(const std::string& method, const std::string& path, const std::string& token,
                    const std::string& language = {}) {
    std::vector<HttpHeader> headers{{"X-GAME-ID", "game"}, {"Authorization", "Bearer " + token}};
    if (!language.empty()) headers.push_back({"Accept-Language", language});
    return Http::Send({method, _backend->Address() + path, headers, {}});
  }
  Json Get(const std::string& path, const std::string& token, const std::string& language = {}) {
    const HttpResponse reply = Send("GET", path, token, language);
    EXPECT_EQ(reply.status, 200) << path << ": " << reply.body;
    return Json::Parse(reply.body);
  }

 private:
  // Optional so that the constructor can set the clock before the first backend opens, and Reopen
  // can replace it.
  std::optional<services::LocalBackend> _backend;
};

// The default rules open a window at 08:00 UTC on Friday, Saturday and Sunday, each a day long.
// The start belongs to the window and the end does not, so at 08:00 on Saturday one ends as the
// next begins.
TEST(TournamentRules, WindowsOpenOnTheirDaysAndGroupsEndWithThem) {
  const TournamentRules rules;
  EXPECT_FALSE(RunningWindow(rules, FridayMorning()));
  EXPECT_EQ(NextWindow(rules, FridayMorning())->start, DateTime::Utc(2026, 1, 2, 8));
  // Saturday 07:59 is still inside Friday's day-long event.
  const auto saturday = RunningWindow(rules, DateTime::Utc(2026, 1, 3, 7, 59));
  ASSERT_TRUE(saturday);
  EXPECT_EQ(saturday->start, DateTime::Utc(2026, 1, 2, 8));
  // Monday 08:00 ends Sunday's; the next opens on Friday.
  EXPECT_FALSE(RunningWindow(rules, DateTime::Utc(2026, 1, 5, 8)));
  EXPECT_EQ(NextWindow(rules, DateTime::Utc(2026, 1, 5, 8))->start, DateTime::Utc(2026, 1, 9, 8));
  // A group opened at 20:00 ends with the window, at 08:00.
  EXPECT_EQ(GroupEnd(rules, *saturday, DateTime::Utc(2026, 1, 2, 20)),
            DateTime::Utc(2026, 1, 3, 8));
  // On equal scores the one reached earlier ranks first.
  EXPECT_TRUE(RanksBefore({5, DateTime::Utc(2026, 1, 2, 9)}, {5, DateTime::Utc(2026, 1, 2, 10)}));
  EXPECT_FALSE(NextWindow(TournamentRules{.openDays = {}}, FridayMorning()));
}

// A score follows from the seed, the window, the moment and the limit alone, so it can be worked
// out again at any time. The seed comes from the match and the seat.
TEST(OpponentModel, OpponentsScoreOverTheDayAlikeOnEveryRun) {
  const DateTime start = DateTime::Utc(2026, 1, 2, 8), end = start.AddDays(1);
  int quitters = 0, beatEight = 0;
  for (int seat = 0; seat < 200; ++seat) {
    const uint64_t seed = OpponentSeed("match", seat);
    const OpponentScore atNoon = ScoreAt(seed, start, end, start.AddHours(4), 20'000);
    const OpponentScore atEnd = ScoreAt(seed, start, end, end, 20'000);
    const OpponentScore later = ScoreAt(seed, start, end, end.AddDays(3), 20'000);
    EXPECT_LE(atNoon.score, atEnd.score);
    EXPECT_EQ(later.score, atEnd.score);  // nothing is scored after the match
    EXPECT_LE(atEnd.updatedAt, end);
    EXPECT_EQ(ScoreAt(seed, start, end, end, 20'000).score, atEnd.score);
    if (atNoon.score == atEnd.score) ++quitters;
    if (atEnd.score > 3000) ++beatEight;
    EXPECT_FALSE(OpponentName(seed).starts_with("user-"));
  }
  // Some stop early, a few race far ahead, most are in between.
  EXPECT_GT(quitters, 20);
  // The seeds are fixed, so these counts do not vary between runs; the bounds allow 6 to 59 of the
  // 200 seats above 3,000 points.
  EXPECT_GT(beatEight, 5);
  EXPECT_LT(beatEight, 60);
  EXPECT_EQ(ScoreAt(OpponentSeed("match", 0), start, end, start, 20'000).score, 0);
}

// Follows one player in order, as each step needs the state of those before: refused before the
// opening, joined at 09:00, scored, restarted, and closed at 08:00 the next day.
TEST_F(TournamentServiceTest, AWholeEventFromJoinToTheEndedRankingAcrossARestart) {
  const std::string token = Register("device");
  const std::string base = "/v1/tournaments";
  Json info = Get(base + "/event-info/" + kTournament, token);
  EXPECT_FALSE(info["active"].AsBool());
  EXPECT_EQ(info["eventData"]["dateRange"]["startDate"].AsString(), "2026-01-02T08:00:00Z");
  EXPECT_EQ(info["eventData"]["dayOfWeek"].AsString(), "FRIDAY");
  EXPECT_EQ(Send("GET", base + "/join/" + kTournament, token).status, 400);
  EXPECT_EQ(Send("GET", base + "/active-player/" + kTournament, token).status, 404);

  GoTo(DateTime::Utc(2026, 1, 2, 9));
  EXPECT_TRUE(Get(base + "/event-info/" + kTournament, token)["active"].AsBool());
  const Json player = Get(base + "/join/" + kTournament, token);
  const std::string playerId = player["id"].AsString(), match = player["match"]["id"].AsString();
  EXPECT_EQ(Get(base + "/join/" + kTournament, token)["id"].AsString(), playerId);
  EXPECT_EQ(player["match"]["dateRange"]["endDate"].AsString(), "2026-01-03T08:00:00Z");
  for (const char* member :
       {"username", "deviceId", "vendorAdId", "region", "game", "profile", "gameData"}) {
    EXPECT_TRUE(player["user"].Has(member)) << member;
  }

  const auto submit = [&](int64_t score) {
    return Send("POST", fmt::format("{}/submit-score?player={}&score={}", base, playerId, score),
                token);
  };
  EXPECT_EQ(Json::Parse(submit(120).body)["score"].AsLong(), 120);
  EXPECT_TRUE(Json::Parse(submit(20'001).body)["message"].AsString().starts_with(
      "Score must be less than"));
  // The token must belong to the player named in the query; another user's is refused.
  EXPECT_EQ(Send("POST", fmt::format("{}/submit-score?player={}&score=5", base, playerId),
                 Register("someone else"))
                .status,
            400);
  // Neither the refused 20,001 nor the 5 sent with another user's token has touched the 120.
  EXPECT_EQ(Get(base + "/active-player/" + kTournament, token)["score"].AsLong(), 120);

  const Json ranks = Get(base + "/ranks/" + match, token);
  // The one real player and 45 simulated ones; the second registered user never joined.
  EXPECT_EQ(ranks.Size(), 46u);
  Json names = Json::Array();
  for (const Json& row : ranks.Items()) {
    if (row["user"]["id"] != player["user"]["id"]) names.Add(row["user"]["id"]);
  }
  const Json profiles =
      Get("/v1/profiles/public/" + names[0].AsString() + "," + names[1].AsString(), token);
  ASSERT_EQ(profiles.Size(), 2u);
  EXPECT_FALSE(profiles[0]["displayName"].AsString().empty());

  Reopen();  // the match is kept on disk
  GoTo(DateTime::Utc(2026, 1, 3, 8));
  EXPECT_EQ(Get(base + "/match/" + match, token)["status"].AsString(), "FINISHED");
  const HttpResponse late = submit(130);
  EXPECT_EQ(late.status, 400);
  EXPECT_TRUE(Json::Parse(late.body)["message"].AsString().ends_with("because it is FINISHED"));
  // Saturday's event is running by now, but the player has not joined it, and Friday's finished
  // match no longer counts as active.
  EXPECT_EQ(Send("GET", base + "/active-player/" + kTournament, token).status, 404);
  const Json final = Get(base + "/ranks/" + match, token);
  // The highest value there is, so that the first row passes; from then on no score may exceed the
  // one above it.
  int64_t last = INT64_MAX;
  bool found = false;
  for (const Json& row : final.Items()) {
    EXPECT_LE(row["score"].AsLong(), last);
    last = row["score"].AsLong();
    found = found || row["score"].AsLong() == 120;
  }
  EXPECT_TRUE(found);
  // Saturday's own event is open.
  EXPECT_TRUE(Get(base + "/event-info/" + kTournament, token)["active"].AsBool());
  EXPECT_NE(Get(base + "/join/" + kTournament, token)["match"]["id"].AsString(), match);
  // A well-formed id that names no match is not found, while text that is no id at all is a bad
  // request.
  EXPECT_EQ(Send("GET", base + "/match/" + kTournament, token).status, 404);
  EXPECT_EQ(Send("GET", base + "/event-info/not-an-id", token).status, 400);
}

// The simulated players are named in the language that the game asks in, and in English in any
// other; one seat has one name in each, on the board as in the public profiles.
TEST_F(TournamentServiceTest, SimulatedPlayersAreNamedInTheLanguageAskedFor) {
  const std::string token = Register("device");
  GoTo(DateTime::Utc(2026, 1, 2, 9));
  const Json player = Get("/v1/tournaments/join/" + kTournament, token);
  const std::string ranks = "/v1/tournaments/ranks/" + player["match"]["id"].AsString();
  // Every byte of an Arabic letter in UTF-8 is 0x80 or above, so one ASCII byte other than a space
  // gives a Latin name away. The bytes are taken as unsigned, because a signed char would make
  // them negative and so less than 0x80.
  const auto isArabic = [](const std::string& name) {
    return !name.empty() &&
           std::ranges::none_of(name, [](unsigned char c) { return c < 0x80 && c != ' '; });
  };
  const auto isLatin = [](const std::string& name) {
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return c < 0x80; });
  };
  struct Case {
    const char* header;
    bool arabic;
  };
  // An empty language sends no header at all. In the third case the region does not matter and
  // Arabic wins over the English after it; French has no names of its own here and gets the
  // English ones.
  for (const Case& c : {Case{"", false}, Case{"ar", true}, Case{"ar-EG, en;q=0.5", true},
                        Case{"en-GB", false}, Case{"fr", false}}) {
    SCOPED_TRACE(c.header);
    std::string simulated, simulatedName;
    const Json board = Get(ranks, token, c.header);
    for (const Json& row : board.Items()) {
      if (row["user"]["id"] == player["user"]["id"]) continue;
      simulated = row["user"]["id"].AsString();
      simulatedName = row["user"]["profile"]["displayName"].AsString();
      EXPECT_TRUE(c.arabic ? isArabic(simulatedName) : isLatin(simulatedName)) << simulatedName;
    }
    const Json profile = Get("/v1/profiles/public/" + simulated, token, c.header);
    ASSERT_EQ(profile.Size(), 1u);
    EXPECT_EQ(profile[0]["displayName"].AsString(), simulatedName);
  }
}

TEST_F(TournamentServiceTest, TheShippedTournamentOpensEveryDayAndIsListed) {
  const std::string token = Register("device");
  GoTo(DateTime::Utc(2026, 1, 6, 12));  // a Tuesday
  EXPECT_TRUE(
      Get("/v1/tournaments/event-info/" + std::string(kEveryDayTournamentId), token)["active"]
          .AsBool());
  const Json list = Get("/v1/tournaments", token);
  ASSERT_GE(list.Size(), 1u);
  EXPECT_EQ(list[0]["eventDays"].Size(), 7u);
  // The event running since 08:00 on Tuesday is not the next one; Wednesday's is.
  EXPECT_EQ(Get("/v1/tournaments/next-event/" + std::string(kEveryDayTournamentId),
                token)["dateRange"]["startDate"]
                .AsString(),
            "2026-01-07T08:00:00Z");
}

// A group as large as the settings allow is seated in one join and read whole in one reply;
// beyond that, as beyond the other bounds, the settings are refused before the game starts.
TEST_F(TournamentServiceTest, GroupSizesStopAtWhatOneJoinAndOneBoardCanHold) {
  constexpr int kMost = TournamentServiceSettings::kMaxGroupSize;
  // In turn: no seats, far too many, one more than the most, no seat left for a real player (10
  // opponents in 10 seats), and no score possible.
  const std::vector<std::string> refusals = {
      R"({"tournament": {"groupSize": 0, "opponents": 0}})",
      R"({"tournament": {"groupSize": 100000000, "opponents": 99999999}})",
      fmt::format(R"({{"tournament": {{"groupSize": {}, "opponents": 1}}}})", kMost + 1),
      R"({"tournament": {"groupSize": 10, "opponents": 10}})",
      R"({"tournament": {"maxScore": 0}})"};
  for (const std::string& refused : refusals) {
    EXPECT_THROW(LoadConfigText(refused), ConfigError) << refused;
  }
  // The largest group that is accepted: all seats but one are simulated, so a single join fills
  // it.
  LoadConfigText(
      fmt::format(R"({{"tournament": {{"groupSize": {}, "opponents": {}}}}})", kMost, kMost - 1));
  TournamentService service(DataPath("largest.db"));
  const DateTime now = DateTime::Utc(2026, 1, 2, 9);
  std::string match;
  // In one transaction, as the backend runs each call.
  service.Batch(
      [&] { match = service.Join(kTournament, "user-a", now)["match"]["id"].AsString(); });
  const Json ranks = service.Ranks(match, now);
  EXPECT_EQ(ranks.Size(), size_t(kMost));
  EXPECT_LT(ranks.Dump().size(), size_t(4 << 20));
}

TEST_F(TournamentServiceTest, GroupsFillUpAndAnEventHoldsTwentyThousand) {
  LoadConfigText(R"({"tournament": {"groupSize": 250, "opponents": 200}})");
  TournamentService service(DataPath("bench.db"));
  const DateTime now = DateTime::Utc(2026, 1, 2, 9);
  const Json first = service.Join(kTournament, "user-a", now);
  const std::string match = first["match"]["id"].AsString();
  const auto started = std::chrono::steady_clock::now();
  // One player and 200 opponents: the 49 seats still free have no rows.
  EXPECT_EQ(service.Ranks(match, now.AddHours(6)).Size(), 201u);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));

  // The open service takes the new sizes at its next join. The first group, with 201 players, is
  // past the new 50, so nobody is added to it and the 2,000 joins fill exactly 200 groups of ten
  // real players.
  LoadConfigText(R"({"tournament": {"groupSize": 50, "opponents": 40}})");
  std::set<std::string> matches;
  service.Batch([&] {
    for (int i = 0; i < 2000; ++i) {
      matches.insert(
          service.Join(kTournament, fmt::format("u{}", i), now)["match"]["id"].AsString());
    }
  });
  // 10 real players beside 40 simulated in each group: 2,000 of them fill 200 groups, 10,000
  // seats; the first test group and these make more than 10,000 in the event, and twice the
  // players make 20,000.
  EXPECT_EQ(matches.size(), 200u);
  service.Batch([&] {
    for (int i = 2000; i < 4000; ++i) service.Join(kTournament, fmt::format("u{}", i), now);
  });
  EXPECT_EQ(service.Ranks(*matches.begin(), now).Size(), 50u);
}

}  // namespace
}  // namespace platform::tournament

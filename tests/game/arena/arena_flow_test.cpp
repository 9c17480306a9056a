/*
 * Checks the parts that work around the arena service: how failed calls are read and renewed, how
 * maintenance requests become passes, when the board or the intro is due, how long a stop waits
 * for a win, which reminders are planned and how a claim pays. Each part is built directly, with
 * lambdas and small targets in place of the service, and what they capture shows what the part
 * asked for. Tests that run coroutines derive from EngineTest and move them on with Await, Step or
 * Advance.
 */
#include "engine/net/network_error.h"
#include "game/arena/backend/call_runner.h"
#include "game/arena/flow/maintenance_runner.h"
#include "game/arena/flow/open_day_notifications.h"
#include "game/arena/flow/post_level_queue.h"
#include "game/arena/flow/reward_claims.h"
#include "game/backend/rest/api_response.h"
#include "tests/game/arena/arena_fixture.h"

namespace pondero {
namespace {

// One status can mean different things for different calls: a 404 is a successful empty answer for
// ActivePlayer, an unknown failure for Match and a rejection for Join. The message of a 400 counts
// for a submission, where the FINISHED text gives GroupClosed, while the same text on a Join gives
// no particular rejection.
TEST(ArenaErrorMapper, EachReplyReadsAsTheArenaNeedsIt) {
  using Call = TarvoZibboArenaCall;
  // Makes the exception pointer that the mapper takes, without a throw and a catch in each row.
  const auto api = [](int status, std::string body = {}) {
    return std::make_exception_ptr(
        backend::ApiException(backend::Service::Tournament, status, "x", body));
  };
  struct Case {
    Call call;
    std::exception_ptr error;
    ZibboArenaCallStatus status;
    // Rows with {} expect the enum's zero value, for failures that carry no particular rejection.
    ZibboArenaRejection rejection;
    bool empty, auth;
  };
  using enum ZibboArenaCallStatus;
  const std::string closed =
      R"({"message": "Match 1 takes no more scores because it is FINISHED"})";
  for (const Case& c : std::vector<Case>{
           {Call::ActivePlayer, api(404), Success, {}, true, false},
           {Call::Match, api(404), Unknown, {}, false, false},
           {Call::Join, api(404), Rejected, {}, false, false},
           {Call::Submit, api(400, closed), Rejected, ZibboArenaRejection::GroupClosed, false,
            false},
           {Call::Submit, api(400, R"({"message": "Score must be less than 20001"})"), Rejected,
            ZibboArenaRejection::ScoreAboveCap, false, false},
           {Call::Submit, api(400, "not json"), Rejected, {}, false, false},
           {Call::Join, api(400, closed), Rejected, {}, false, false},
           {Call::Ranks, api(403), NoConnection, {}, false, true},
           {Call::Ranks, api(408), NoConnection, {}, false, false},
           {Call::Ranks, api(503), Unknown, {}, false, false},
           {Call::EventInfo,
            std::make_exception_ptr(NetworkError("down")),
            NoConnection,
            {},
            false,
            false},
           {Call::EventInfo,
            std::make_exception_ptr(TarvoZibboArenaAuthNotReadyException()),
            NoConnection,
            {},
            false,
            false},
       }) {
    const TarvoZibboArenaFailure failure = TarvoZibboArenaErrorMapper::Map(c.call, c.error);
    // The detail is printed on a mismatch because the rows have no names of their own to tell them
    // apart.
    EXPECT_EQ(failure.Status, c.status) << failure.Detail;
    EXPECT_EQ(failure.Rejection, c.rejection) << failure.Detail;
    EXPECT_EQ(failure.IsEmptyAnswer, c.empty) << failure.Detail;
    EXPECT_EQ(failure.IsAuthFailure, c.auth) << failure.Detail;
  }
}

class ArenaRunnerTest : public EngineTest {};

TEST_F(ArenaRunnerTest, AnAuthFailureRenewsOnceAndTheCallIsRepeated) {
  const TarvoZibboArenaCallRunner runner(10);
  int calls = 0, renewals = 0;
  // Plays one list of statuses, one for each attempt, with the counters reset first so that runs
  // do not add up. An attempt beyond the end of the list makes at() throw instead of reading past
  // it.
  const auto run = [&](std::vector<int> statuses) {
    calls = renewals = 0;
    return Await(runner.RunAsync<int, int>(
        TarvoZibboArenaCall::Ranks,
        [&, statuses](CancellationToken) -> Task<int> {
          const int status = statuses.at(calls++);
          if (status != 200)
            throw backend::ApiException(backend::Service::Tournament, status, "no");
          co_return 7;
        },
        [](const int& value) { return std::optional(value * 2); },
        [&]() -> Task<> {
          ++renewals;
          co_return;
        },
        {}));
  };
  const auto renewed = run({401, 200});
  EXPECT_TRUE(renewed.IsSuccess());
  // The 401 leads to a renewal, the second attempt returns 7, and the conversion doubles it to 14,
  // so the value has gone through the whole call.
  EXPECT_EQ(renewed.Value, 14);
  EXPECT_EQ(renewals, 1);
  // A 401 straight after a renewal ends the call: two attempts, one renewal, and a lack of
  // connection as the result. Without that limit, a login that keeps being refused would loop.
  const auto twice = run({401, 401});
  EXPECT_EQ(twice.Status, ZibboArenaCallStatus::NoConnection);
  EXPECT_EQ(twice.Detail, "Ranks: HTTP 401");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(renewals, 1);
  // A request that outlives the deadline is a lack of connection.
  const TarvoZibboArenaCallRunner quick(0.5);
  const auto late = Await(quick.RunAsync<int, int>(
      TarvoZibboArenaCall::Match,
      [](CancellationToken token) -> Task<int> {
        // The wait of 5 is far beyond the runner's 0.5, and it takes the token so that a
        // cancellation can end it early.
        co_await Delay(5, token);
        co_return 1;
      },
      [](const int& v) { return std::optional(v); }, {}, {}));
  EXPECT_EQ(late.Detail, "Match: timeout");
}

// A maintenance pass's target that does nothing, but what a test watches.
struct QuietTarget : IZibboArenaMaintenanceTarget {
  bool HasUnsent() override { return false; }
  int ConsecutiveFailures() override { return 0; }
  Task<> RefreshEventInfoAsync(bool, CancellationToken) override { return CompletedTask(); }
  Task<> AdoptSilentlyAsync(CancellationToken) override { return CompletedTask(); }
  void HealPendingRewards() override {}
  Task<> RunSubmitPassAsync(CancellationToken) override { return CompletedTask(); }
  Task<> LoadWinRankAsync(CancellationToken) override { return CompletedTask(); }
  Task<> LoadAdoptedRankAsync(CancellationToken) override { return CompletedTask(); }
  Task<> ResolveFinalRanksAsync(CancellationToken) override { return CompletedTask(); }
};

// The first pass is held in its refresh while three requests and a Tick arrive, so refreshes stays
// at 1. After the release a single pass serves all three: it reports the last trigger,
// home_arrival, yet keeps the force that the resume asked for, which makes forced 1. Dropping that
// flag when a later request comes in would lose the forced refresh.
TEST_F(ArenaRunnerTest, RequestsDuringAPassFoldIntoOneForcedPass) {
  struct Target final : QuietTarget {
    bool unsent = false;
    int failures = 0, refreshes = 0, forced = 0;
    TaskSource<> hold;
    bool HasUnsent() override { return unsent; }
    int ConsecutiveFailures() override { return failures; }
    Task<> RefreshEventInfoAsync(bool force, CancellationToken) override {
      ++refreshes;
      forced += force;
      // Once the source has its result it stays completed, so the first pass waits here and later
      // ones go straight through.
      co_await hold.GetTask();
    }
    Task<> AdoptSilentlyAsync(CancellationToken) override {
      // Thrown directly from the call and not through a task, since this is no coroutine. The
      // runner has to log it and still finish the pass, as PassCount shows.
      throw InvalidOperationError("adopt broke");
    }
  };
  const auto target = std::make_shared<Target>();
  // Time stands still throughout the test, so the retry expected at the end is 0 + 30 = 30, a
  // point in time on this clock and not just a length.
  double now = 0;
  ZibboArenaMaintenanceRunner runner([&] { return target; }, [] { return true; },
                                     [&] { return now; });
  runner.Tick();  // auth_ready starts the first pass, held in its refresh
  runner.Request("submission");
  runner.Request("resume", true);
  runner.Request("home_arrival");
  runner.Tick();
  EXPECT_EQ(target->refreshes, 1);
  target->hold.TrySetResult();
  Step();
  EXPECT_EQ(runner.PassCount, 1);
  EXPECT_TRUE(Logged("ZibboArenaMaintenance: adopt failed: adopt broke"));
  runner.Tick();
  Step();
  EXPECT_EQ(runner.PassCount, 2);
  EXPECT_EQ(runner.LastTrigger, "home_arrival");
  EXPECT_EQ(target->forced, 1);
  // Unsent scores after three failures: the retry waits 30 s.
  target->unsent = true;
  target->failures = 3;
  runner.Request("debug");
  runner.Tick();
  Step();
  EXPECT_EQ(runner.NextRetryAtSeconds, 30);
}

// The device's clock set on, or a machine that slept: the stopwatch has not moved with it, and
// only the server knows how much time has passed.
TEST_F(ArenaRunnerTest, AJumpOfTheDeviceClockAsksTheServerForTheTimeOnce) {
  struct Target final : QuietTarget {
    int forced = 0;
    Task<> RefreshEventInfoAsync(bool force, CancellationToken) override {
      forced += force;
      return CompletedTask();
    }
  };
  const auto target = std::make_shared<Target>();
  // The stopwatch stays at 0, so the offsets given below are the only sign that time has moved.
  ZibboArenaMaintenanceRunner runner([&] { return target; }, [] { return true; },
                                     [] { return 0.0; });
  runner.Tick();
  Step();
  ASSERT_EQ(runner.PassCount, 1);
  // The first offset only sets the starting point. The others differ from one another by 4 at
  // most, which counts as ordinary drift and starts no pass.
  for (const double offset : {1000.0, 1000.2, 1004.0, 1001.0}) {
    runner.OnDeviceClock(offset);
    runner.Tick();
    Step();
  }
  EXPECT_EQ(runner.PassCount, 1);
  // From 1001 to 4600 is a jump and asks for a pass, 4600.1 is drift again, and -100 is a jump
  // backwards, which counts as well. That makes two forced passes on top of the unforced first
  // one, so PassCount is 3 and forced is 2.
  for (const double offset : {4600.0, 4600.1, -100.0}) {
    runner.OnDeviceClock(offset);
    runner.Tick();
    Step();
  }
  EXPECT_EQ(runner.PassCount, 3);
  EXPECT_EQ(runner.LastTrigger, "clock_changed");
  EXPECT_EQ(target->forced, 2);
}

TEST(ArenaDueRules, TheBoardOpensByItselfOnlyForABetterRankOrANewStep) {
  ZibboArenaSnapshot snapshot;
  snapshot.OpenRecord.emplace();
  snapshot.OpenRecord->Rules = ZibboArenaConfig::CreateDefaultRules();
  // With the intro already shown, the intro checks at the end depend on the pending bonus alone.
  snapshot.OpenRecord->IntroShown = true;
  // A smaller number is a better rank: 4 now against 7 when last seen makes the board due, unless
  // the second argument is true.
  snapshot.OpenRecord->LastKnownRank = 4;
  snapshot.OpenRecord->SeenRank = 7;
  EXPECT_TRUE(ZibboArenaFlowStopRules::IsBoardDue(&snapshot, false));
  EXPECT_FALSE(ZibboArenaFlowStopRules::IsBoardDue(&snapshot, true));
  // With the ranks equal, the step is the only reason left. It counts only once AutoOpenOnStep is
  // set, and then even with a second argument of true.
  snapshot.OpenRecord->SeenRank = 4;
  snapshot.OpenRecord->Path.StepsReached = 1;
  EXPECT_FALSE(ZibboArenaFlowStopRules::IsBoardDue(&snapshot, false));
  snapshot.AutoOpenOnStep = true;
  EXPECT_TRUE(ZibboArenaFlowStopRules::IsBoardDue(&snapshot, true));
  // An entry bonus of this match waiting brings the intro back first.
  snapshot.PendingEntryBonus =
      ZibboArenaPendingReward{ZibboArenaRewardIds::Entry(snapshot.OpenRecord->PlayerId)};
  EXPECT_FALSE(ZibboArenaFlowStopRules::IsBoardDue(&snapshot, false));
  EXPECT_TRUE(ZibboArenaFlowStopRules::IsIntroDue(&snapshot));
  // The bonus now carries another player's id, so it is not this record's and no longer brings the
  // intro back.
  snapshot.PendingEntryBonus->RewardId = ZibboArenaRewardIds::Entry(Guid::New());
  EXPECT_FALSE(ZibboArenaFlowStopRules::IsIntroDue(&snapshot));
}

class ArenaArrivalTest : public EngineTest {};

// Both stops get the same win task, which is still pending when the home stop's wait runs out.
TEST_F(ArenaArrivalTest, AStopIsNotedOnceAndWaitsForTheWinAtMostSoLong) {
  std::vector<std::string> requests;
  int spent = 0;
  TaskSource<> win;
  ZibboArenaStopArrival arrival([&](const std::string& trigger) { requests.push_back(trigger); },
                                [&] { return win.GetTask(); },
                                [](double s) { return DelayRealtime(s); }, 1.5, [&] { ++spent; });
  FlowStopContext home{.stopId = 1};
  // Four notes with one stopId ask for maintenance once, so a caller may note the same stop again
  // and again.
  for (int i = 0; i < 4; ++i) arrival.Note(home);
  EXPECT_EQ(requests, std::vector<std::string>{"home_arrival"});
  EXPECT_FALSE(arrival.WinWait.IsDone());
  // Just past the limit of 1.5, the wait ends although the win has not finished, so a slow win
  // cannot hold the stop for good.
  Advance(1.6);
  EXPECT_TRUE(arrival.WinWait.IsDone());
  // A new stopId makes this a new stop. The win finishes only after it is noted, and over both
  // stops the last callback must have run exactly once.
  FlowStopContext levelEnd{.host = FlowStopHostKind::LevelEnd, .stopId = 2};
  arrival.Note(levelEnd);
  win.TrySetResult();
  Step(2);
  EXPECT_EQ(spent, 1);
}

TEST(ArenaNotifications, OpenDaysAreRemindedOutsideTheNight) {
  // Monday noon; events on Mondays and Thursdays at 18:00 UTC.
  const DateTime now = DateTime::Utc(2030, 1, 7, 12);
  const ZibboArenaEventWindow window{DateTime::Utc(2030, 1, 10, 18), DateTime::Utc(2030, 1, 11, 18),
                                     now};
  // The schedule holds only weekdays and an end, so the hour of 18:00 in the plan comes from the
  // window.
  ZibboArenaTournamentSchedule schedule{{DayOfWeek::Monday, DayOfWeek::Thursday},
                                        DateTime::Utc(2031, 1, 1)};
  const ZibboArenaQuietHours off{false};
  // Six reminders: the 7th, 10th, 14th, 17th, 21st and 24th. Today's counts too, as noon is before
  // 18:00.
  const List<DateTime> plan = ZibboArenaNotificationPlanner::Plan(now, window, schedule, off);
  ASSERT_EQ(plan.Count(), 6);
  EXPECT_EQ(plan[0], DateTime::Utc(2030, 1, 7, 18));
  EXPECT_EQ(plan[1], DateTime::Utc(2030, 1, 10, 18));
  EXPECT_EQ(plan[5], DateTime::Utc(2030, 1, 24, 18));
  // An end at midnight as the 11th begins leaves the 7th and the 10th.
  schedule.TournamentEndUtc = DateTime::Utc(2030, 1, 11);
  EXPECT_EQ(ZibboArenaNotificationPlanner::Plan(now, window, schedule, off).Count(), 2);
  // The range runs over midnight, so 23:30 moves to 7:00 on the next day, but 6:00 to 7:00 on the
  // same day.
  const ZibboArenaQuietHours night{true, 23, 7};
  EXPECT_EQ(night.Apply(DateTime(2030, 1, 7, 23, 30)), DateTime(2030, 1, 8, 7));
  EXPECT_EQ(night.Apply(DateTime(2030, 1, 8, 6, 0)), DateTime(2030, 1, 8, 7));
  // Equal start and end hours make an empty range and not a whole day, so 5:00 stays as it is.
  const ZibboArenaQuietHours none{true, 5, 5};
  EXPECT_EQ(none.Apply(DateTime(2030, 1, 8, 5)), DateTime(2030, 1, 8, 5));
}

class ArenaClaimTest : public EngineTest {};

// The first claim pays and lists both items. A repeat says AlreadyPaid with no items, so a caller
// that shows or adds what it gets back cannot do so twice. An id that was never pending is
// NotFound, which keeps the two cases apart.
TEST_F(ArenaClaimTest, AClaimPaysOnceAndACompletionClearsIt) {
  const auto grants = std::make_shared<InMemoryZibboArenaRewardGrants>();
  grants->AddPending("r", {{"bulb", 5}, {"hint", 1}}, "zibbo_arena_step");
  ZibboArenaClaimCoordinator claims([grants] { return grants; });
  const ZibboArenaClaimResult first = claims.Claim("r");
  EXPECT_TRUE(first.PaidNow());
  EXPECT_EQ(first.Items.Count(), 2);
  EXPECT_EQ(claims.Claim("r").Status, ZibboArenaClaimStatus::AlreadyPaid);
  EXPECT_TRUE(claims.Claim("r").Items.empty());
  EXPECT_EQ(claims.Claim("other").Status, ZibboArenaClaimStatus::NotFound);
  claims.Complete("r");
  EXPECT_TRUE(grants->GetPending().empty());
}

}  // namespace
}  // namespace pondero

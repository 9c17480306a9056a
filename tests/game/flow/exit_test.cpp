/*
 * Checks how leaving a finished level pays its reward and where the player goes next.
 * LevelEndRewardExit holds the rules and reaches the game through ILevelEndRewardEffects, which
 * Screen implements here. Screen notes most effects as text but sends exits through a real
 * LevelExitFlow, so the order in calls is the order in which both really act. Tests steer it by
 * changing its fields and by settling its ad or home task when they choose.
 */
#include <climits>

#include "engine/async/task_source.h"
#include "game/flow/exit/home_return_cohort.h"
#include "game/flow/exit/level_flow_route.h"
#include "game/flow/level_end/reward_exit.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using enum LevelExitResult;
using testing::Contains;
using testing::ElementsAre;

// The reward rules over a real exit flow; all else is noted in `calls`.
struct Screen final : ILevelEndRewardEffects {
  int BaseAmount() override { return base; }
  int AdMultiplier() override { return 2; }
  bool IsExiting() override { return flow.IsExiting(); }
  void Grant(int amount, std::string_view source) override { Note("{} {}", source, amount); }
  // The task stays open until a test settles ad, which keeps the exit in the middle of an ad for
  // as long as needed.
  Task<bool> ShowRewardedAdAsync() override { return ad.GetTask(); }
  void ReportAdReward(int, int amount) override { Note("report {}", amount); }
  void LockForAd() override { isOpen = false; }
  void BeginExit() override { isOpen = false; }
  void Reopen() override { isOpen = true; }
  Task<> FlyToLevelEndCounterAsync(int amount, bool) override { co_return Note("fly {}", amount); }
  void HoldForHome(int amount) override { Note("hold {}", amount); }
  void ReleaseHeld() override {}
  Task<bool> ShowThroughCoverAsync(AsyncFn<bool()> change) override { return change(); }
  Task<LevelExitResult> ContinueUnlessLevelEndStopTookOverAsync(FlowStopExitDestination,
                                                                AsyncFn<bool()> goOn) override {
    // With isTakenOver set, the static flow function returns without calling goOn, so neither the
    // next level nor home is noted.
    return LevelExitFlow::ContinueUnlessLevelEndStopTookOverAsync(
        [this] { return CompletedTask(isTakenOver); }, [] { return true; }, goOn,
        [] { return CompletedTask(); });
  }
  Task<bool> StartNextLevelAsync() override {
    Note("next");
    return CompletedTask(true);
  }
  Task<bool> ReturnHomeAsync() override {
    Note("home");
    return CompletedTask(true);
  }
  Task<LevelExitResult> ExitAsync(FlowStopReason reason, bool returnsHome,
                                  LevelExitFlow::Route route, std::function<void()> onBegin,
                                  LevelExitFlow::ShowHomeThrough through) override {
    return flow.ExitAsync(reason, returnsHome, route, onBegin, through);
  }

  template <class... Args>
  void Note(fmt::format_string<Args...> text, Args&&... args) {
    calls.push_back(fmt::format(text, std::forward<Args>(args)...));
  }

  // With the multiplier of 2, a watched ad pays 180.
  int base = 90;
  bool isOpen = true, isTakenOver = false;
  TaskSource<bool> ad;
  Task<> showingHome;
  List<std::string> calls;
  // The callbacks read the fields only when they are called, so a test can change isTakenOver or
  // showingHome after construction.
  LevelExitFlow flow{[this](FlowStopReason) { Note("prepare"); }, [this] { return showingHome; },
                     [this](FlowStopReason) -> Task<> { co_return Note("stop"); },
                     [this] { return CompletedTask(isTakenOver); }};
};

class ExitTest : public EngineTest {
 protected:
  std::shared_ptr<Screen> screen = std::make_shared<Screen>();
  LevelEndRewardExit exit{screen};
};

TEST_F(ExitTest, EachRouteCreditsOnceAndFliesWhereTheCounterWillBe) {
  // Reset allows another choice on the same screen, and emptying calls leaves each expectation
  // with the steps of its own route.
  const auto take = [&](const Task<LevelExitResult>& leaving) {
    EXPECT_EQ(Await(leaving), Left);
    exit.Reset();
    return std::exchange(screen->calls, {});
  };
  // The credit comes first on every route. Going on flies the amount to the counter on this
  // screen, while a choice that returns home holds it for the counter there.
  EXPECT_THAT(take(exit.ChooseBaseAsync(false)), ElementsAre("level_end 90", "fly 90", "next"));
  EXPECT_THAT(take(exit.ChooseBaseAsync(true)),
              ElementsAre("level_end 90", "hold 90", "prepare", "stop"));
  // The direct way home credits the reward but neither flies nor holds it.
  EXPECT_THAT(take(exit.ExitToHomeAsync(false)), ElementsAre("level_end 90", "home"));
  EXPECT_THAT(take(exit.ExitToHomeAsync(true)), ElementsAre("level_end 90", "prepare", "stop"));
}

TEST_F(ExitTest, AfterStayingOnTheLevelEndNoChoicePaysOrFliesAgain) {
  screen->isTakenOver = true;
  const auto withAd = exit.ChooseAdAsync(false);
  // The ad is still open, so other choices are ignored instead of paying a second time.
  EXPECT_EQ(exit.ChooseBaseAsync(false).Result(), Ignored);
  EXPECT_EQ(exit.ExitToHomeAsync(false).Result(), Ignored);
  EXPECT_FALSE(screen->isOpen);
  screen->ad.TrySetResult(true);
  EXPECT_EQ(Await(withAd), StayedOnLevelEnd);
  // Staying makes the screen usable again, although the reward has already been paid.
  EXPECT_TRUE(screen->isOpen);

  // This ad is never settled. The await can only end because a paid reward needs no further ad.
  screen->ad = {};
  EXPECT_EQ(Await(exit.ChooseAdAsync(false)), StayedOnLevelEnd);
  screen->isTakenOver = false;
  // The plain choice now leaves with no new credit, so the list below holds a single grant and a
  // single flight.
  EXPECT_EQ(Await(exit.ChooseBaseAsync(false)), Left);
  EXPECT_THAT(screen->calls, ElementsAre("level_end_ad 180", "report 180", "fly 180", "next"));
}

TEST_F(ExitTest, AFailedAdReopensAndAHugeRewardSaturates) {
  screen->ad.TrySetError(IoError("no video"));
  // The error reaches the caller, but the screen must be open again by then or the player would be
  // stuck. Nothing was paid, so the ad can be chosen once more.
  EXPECT_THROW(Await(exit.ChooseAdAsync(false)), IoError);
  EXPECT_TRUE(screen->isOpen);

  // Doubling this amount doesn't fit in an int, so the grant has to stop at 2147483647 instead of
  // turning negative.
  screen->base = INT_MAX - 1;
  screen->ad = {};
  screen->ad.TrySetResult(true);
  Await(exit.ChooseAdAsync(false));
  EXPECT_THAT(screen->calls, Contains("level_end_ad 2147483647"));
}

TEST_F(ExitTest, TheStopRunsEvenIfHomeFailsToShowAndNoSecondExitOvertakes) {
  const TaskSource<> home;
  // An open task holds the exit while home is being shown, which leaves time to try a second one.
  screen->showingHome = home.GetTask();
  const auto leaving = exit.ChooseBaseAsync(true);
  EXPECT_EQ(exit.ChooseBaseAsync(true).Result(), Ignored);
  EXPECT_FALSE(screen->isOpen);

  home.TrySetError(IoError("no home"));
  // The error is passed on only after the stop has run, and the exit is free again afterwards.
  EXPECT_THROW(Await(leaving), IoError);
  EXPECT_THAT(screen->calls, ElementsAre("level_end 90", "hold 90", "prepare", "stop"));
  EXPECT_TRUE(screen->isOpen && !screen->flow.IsExiting());
}

TEST_F(ExitTest, RetryGoesHomeOnlyWhenAStepTakesItOver) {
  const auto retry = [&] {
    Await(screen->flow.RetryAsync(
        true, [] { return CompletedTask(StayedOnLevelEnd); },
        [&]() -> Task<> { co_return screen->Note("restart"); }));
  };
  // Nothing takes over the first retry, so it restarts the level. The second is taken over and
  // goes through prepare and stop with no restart.
  retry();
  screen->isTakenOver = true;
  retry();
  EXPECT_THAT(screen->calls, ElementsAre("restart", "prepare", "stop"));
}

TEST_F(ExitTest, SettingsOutOfRangeFallBackButZeroPagesIsKept) {
  // Null, -5 and 0 steps each fall back to their default, true, 3 and 3. Zero pages is a valid
  // setting and must survive.
  const LevelFlowConfig config = LevelFlowConfigs::Parse(
      R"({"enabled":null,"home_return_start_level":-5,"max_steps_per_stop":0,"max_pages_per_stop":0})");
  EXPECT_EQ(
      ToJsonText(config),
      R"({"enabled":true,"home_return_start_level":3,"max_steps_per_stop":3,"max_pages_per_stop":0})");
  EXPECT_FALSE(LevelFlowRoute::ReturnsHome(config, 2));
  // The start level itself counts: 3 returns home and 2 does not, and switching the feature off
  // overrides the level.
  EXPECT_TRUE(LevelFlowRoute::ReturnsHome(config, 3));
  EXPECT_FALSE(LevelFlowRoute::ReturnsHome({.enabled = false}, 3));
}

TEST_F(ExitTest, TheCohortIsSettledOnceAndEligibilityIsReportedOnce) {
  List<std::string> reports;
  // Both reporting callbacks write to one list, so the check covers their order as well as their
  // number.
  HomeReturnCohortTracker tracker(
      std::make_shared<PlayerPrefsHomeReturnCohortStore>(),
      [] { return LevelFlowConfig{.enabled = false}; },
      [&](auto&, const std::string& value) { reports.push_back(value); },
      [&](auto, EventParameters values) { reports.push_back(values[0].value.Text()); });
  tracker.OnFirebaseReady();
  for (int levelNo = 1; levelNo <= 3; ++levelNo)
    tracker.OnMainLevelEnded(levelNo, levelNo + 1, levelNo);
  // The configuration arrives after the levels have ended. Three values in all show that none of
  // these signals makes a report repeat.
  tracker.OnRemoteConfigReady(4);
  EXPECT_THAT(reports, ElementsAre("new", "0002", "new"));
}

}  // namespace
}  // namespace pondero

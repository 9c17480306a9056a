/*
 * Runs a level load built around one awaited step and an optional recovery, then checks both its
 * outcome and what it told the reporter. The reporter puts breadcrumbs and errors in one list, so
 * the tests can check their order as well as their text.
 */
#include "game/level/loading/level_load_run.h"

#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;

struct Reports : ILevelLoadReporter {
  void Breadcrumb(const std::string& message) override { lines.push_back(message); }
  void Report(const LevelLoadException& error) override { lines.emplace_back(error.what()); }
  std::vector<std::string> lines;
};

class LevelLoadRunTest : public EngineTest {
 protected:
  Task<LevelLoadOutcome> Load(AsyncFn<bool()> step, AsyncFn<> recover = {}) {
    // The clock is read through the fixture on each call, so raising timeAway during a load makes
    // time jump ahead without a frame being run.
    const auto wait = [this](TimeSpan time, CancellationToken token) {
      return ForegroundDelay::WaitAsync(time, token, [this] { return Time::Real() + timeAway; });
    };
    return std::make_shared<LevelLoadRun>("main_7", reports, wait, TimeSpan::FromSeconds(20))
        ->RunAsync(
            [step](LevelLoadRun& run) {
              run.Enter(LevelLoadRun::STEP_LOAD_SCENE, true);
              return step();
            },
            std::move(recover));
  }

  static AsyncFn<bool()> Taking(double seconds) {
    return [seconds]() -> Task<bool> {
      co_await Delay(seconds);
      co_return true;
    };
  }

  std::shared_ptr<Reports> reports = std::make_shared<Reports>();
  double timeAway = 0;
};

TEST_F(LevelLoadRunTest, AStallIsReportedOnceAndTheLoadGoesOn) {
  // 45 s is more than twice the 20 s limit, yet one stall line is expected.
  EXPECT_EQ(Await(Load(Taking(45))), LevelLoadOutcome::Started);
  EXPECT_THAT(reports->lines, ElementsAre("level_load main_7 load_scene",
                                          "Level load stalled at load_scene (main_7) for 20 s"));
}

TEST_F(LevelLoadRunTest, TimeInTheBackgroundIsNoStall) {
  const auto load = Load(Taking(3));
  Step();
  timeAway = 60;
  Await(load);
  // This goes past the limit after the load has ended; the single line is the breadcrumb, so no
  // late stall may follow.
  Advance(30);
  EXPECT_EQ(reports->lines.size(), 1U);
}

TEST_F(LevelLoadRunTest, AFailureIsReportedAndRecoveredFrom) {
  const AsyncFn<bool()> broken = []() -> Task<bool> { throw IoError("no scene"); };
  EXPECT_EQ(Await(Load(broken)), LevelLoadOutcome::Recovered);
  // Index 0 holds the breadcrumb of the step.
  EXPECT_EQ(reports->lines.at(1), "Level load failed at load_scene (main_7): no scene");
  EXPECT_EQ(Await(Load(broken, []() -> Task<> { throw IoError("no home"); })),
            LevelLoadOutcome::Stayed);
  EXPECT_EQ(reports->lines.back(), "Level load failed at recover (main_7): no home");
}

}  // namespace
}  // namespace pondero

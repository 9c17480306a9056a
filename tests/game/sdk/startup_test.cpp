/*
 * Checks how the SDKs start: their order, timeouts, the wait for consent, failures and the choice
 * of log level. The fixture listens to the initiator's two events, one adding the id of each ended
 * step to finished and the other filling result at the end of the run. Some tests hand steps made
 * by Taking() straight to Initiator::Init, while others launch the whole bootstrap and use config
 * or a replaced service to make an SDK fail or stay silent.
 */
#include "engine/async/task_source.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "game/sdk/startup/app_initializer.h"
#include "game/sdk/startup/tarvo_third_party_initiator.h"
#include "platform/app_services.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using Initiator = TarvoThirdPartyInitiator;
using Ids = std::vector<std::string>;

class StartupTest : public SdkTest {
 protected:
  StartupTest() {
    // Fires for failed and skipped steps too, so finished is the order in which steps ended, not a
    // list of successes.
    listener.On(Initiator::OnSdkInitialized,
                [this](const SdkInitResult& step) { finished.push_back(step.SdkId); });
    listener.On(Initiator::OnAllSdksInitialized,
                [this](const InitializationResult& all) { result = all; });
  }

  static SDKInitConfig Taking(double seconds, std::string id, int priority = 0, bool works = true) {
    // The coroutine reads seconds and works from the lambda object, so whoever runs the step must
    // keep that function alive until the task ends.
    const auto function = [=]() -> Task<bool> {
      if (seconds > 0) co_await DelayRealtime(seconds);
      co_return works;
    };
    return {std::move(id), function, priority};
  }

  static std::string ErrorOf(std::string_view id) {
    // value() throws when the last run has no result for this id.
    return ErrorMessage(Initiator::GetSdkResult(id).value().Exception);
  }

  Owner listener;
  Ids finished;
  std::optional<InitializationResult> result;
};

TEST_F(StartupTest, StepsRunByDependencyThenByPriority) {
  // "off" is settled first because its condition is false, and it does not count as failed. "high"
  // and "also high" share priority 9 and keep their listed order. "slow" has the highest priority
  // but needs 2 seconds, so "delayed" ends before it. A failed or skipped soft dependency still
  // lets "soft" run, while "hard" fails with "slow". "lost" fails because even a soft dependency
  // must name a step of the run.
  Await(Initiator::Init({Taking(0, "low", 1), Taking(0, "high", 9), Taking(0, "also high", 9),
                         Taking(2, "slow", 99, false), Taking(0, "off").WithCondition(false),
                         Taking(0, "soft").WithSoftDependencies({"slow", "off"}),
                         Taking(0, "hard").WithHardDependencies({"slow"}),
                         Taking(0, "delayed").WithHardDependencies({"low"}).WithDelays(500, 500),
                         Taking(0, "lost").WithSoftDependencies({"nobody"})}));
  EXPECT_THAT(finished, ElementsAre("off", "high", "also high", "low", "delayed", "slow", "soft",
                                    "hard", "lost"));
  EXPECT_THAT(result->FailedSdks(), ElementsAre("slow", "hard", "lost"));
  EXPECT_EQ(ErrorOf("slow"), "SDK initialization returned false : slow");
  EXPECT_EQ(ErrorOf("hard"), "Circular dependency or missing dependency detected");
  // The duration takes in both delays: 500 ms and 500 ms make 1 second, though the step itself
  // takes no time.
  EXPECT_NEAR(Initiator::GetSdkResult("delayed")->InitializationDuration.TotalSeconds(), 1, 0.05);
}

TEST_F(StartupTest, AStepThatTimesOutStaysFailedAndOnlyOneRunGoesAtATime) {
  int failures = 0;
  // The step would succeed after 5 seconds but may take only 3, so its success arrives when it has
  // already been marked as failed.
  const auto run = Initiator::Init(
      {Taking(5, "late").WithTimeout(3000).WithCallbacks(nullptr, [&](auto) { ++failures; })});
  // The first run is still going, so a second one is refused.
  EXPECT_THROW(Initiator::Init({}).Result(), InvalidOperationError);
  // Six seconds pass both the timeout and the late success, so the checks below show that the
  // success changes nothing and the failure callback runs once.
  Advance(6);
  EXPECT_EQ(ErrorOf("late"), "SDK initialization timed out after 3000ms : late");
  EXPECT_EQ(failures, 1);
  EXPECT_THAT(run.Result().SuccessfulSdks(), IsEmpty());
  // Once the first run is over a new one may start, and it drops the results of the old one, so
  // "late" is no longer found.
  EXPECT_THAT(Initiator::Init({}).Result().SdkResults, IsEmpty());
  EXPECT_FALSE(Initiator::GetSdkResult("late"));
}

TEST_F(StartupTest, ConsentHoldsBackAllButAttributionAnalyticsAndRemoteValues) {
  // Sent before anything has started. It must be held back until consent is given and then arrive
  // exactly once.
  FirebaseEventManager::SendEvent("c_early");
  // The form goes 45 seconds without an answer and the run still waits, unlike a consent SDK that
  // stays silent, which is given up within 31 seconds in a later test.
  Launch(R"({"consent": {"region": "eea"}})", 45);
  EXPECT_THAT(finished, ElementsAre("AdjustPart1", "Firebase", "RemoteConfig"));
  EXPECT_THAT(Events(""), IsEmpty());

  Press("acceptAll");
  // Together with the next steps this pins the ad manager's start between 1.4 and 1.6 seconds
  // after Press() returns.
  Advance(1.4);
  EXPECT_FALSE(TarvoAdService::IsAdManagerInitialized());
  Advance(0.2);
  EXPECT_THAT(finished, ElementsAre("AdjustPart1", "Firebase", "RemoteConfig", "CmpAtt",
                                    "AdjustPart2", "TarvoApi", "Facebook", "AdManager"));
  EXPECT_THAT(result->FailedSdks(), IsEmpty());
  EXPECT_THAT(Events("c_early"), testing::SizeIs(1));
}

struct BrokenSuite : platform::IAppServices {
  explicit BrokenSuite(bool isSilent) {
    // When silent, the answer is never set, so a caller that awaits it can get on only through its
    // own timeout.
    if (!isSilent) answer.TrySetResult(platform::DependencyStatus::Missing);
  }
  Task<platform::DependencyStatus> CheckAndFixDependenciesAsync() override {
    return answer.GetTask();
  }

  TaskSource<platform::DependencyStatus> answer;
};

TEST_F(StartupTest, EndsWhicheverSdkFailsOrStaysSilent) {
  // An empty isSuiteSilent keeps the wired app services, false makes them answer Missing, and true
  // makes them never answer. Failed attribution takes AdjustPart2 and TarvoApi down with it, but
  // silent attribution fails nothing. Among these rows, only a consent failure keeps the ads from
  // starting.
  const struct {
    const char* config;
    Ids failed;
    bool hasAds = true;
    std::optional<bool> isSuiteSilent;
  } cases[] = {
      {R"({"attribution": {"start": "fail"}})", {"AdjustPart1", "AdjustPart2", "TarvoApi"}},
      {R"({"sdk": {"app": {"adjustAppToken": ""}}})", {"AdjustPart1", "AdjustPart2", "TarvoApi"}},
      {R"({"attribution": {"start": "silent"}})", {}},
      {R"({"consent": {"start": "fail"}})", {"CmpAtt"}, false},
      {R"({"consent": {"start": "silent"}})", {"CmpAtt"}, false},
      {R"({"socialSdk": {"start": "fail"}})", {"Facebook"}},
      {R"({"socialSdk": {"start": "silent"}})", {"Facebook"}},
      {"{}", {"Firebase"}, true, false},
      {"{}", {"Firebase"}, true, true},
  };
  for (const auto& [config, failed, hasAds, isSuiteSilent] : cases) {
    SCOPED_TRACE(config);
    // The listener lives through all rounds, so without this the wait below would end at once on
    // the previous round's result.
    result.reset();
    // Has to come before Launch() so that startup meets the replaced service.
    if (isSuiteSilent) Wire<platform::IAppServices, BrokenSuite>(*isSuiteSilent);
    Launch(config, 0);
    StepUntil([&] { return result.has_value(); }, 31);
    EXPECT_THAT(result->FailedSdks(), ElementsAreArray(failed));
    EXPECT_EQ(TarvoAdService::IsAdManagerInitialized(), hasAds);
    Relaunch();
  }
}

struct FailingPreInitializer : AppPreInitializerBehaviourBase {
  // Not a coroutine, so the exception leaves the call itself instead of arriving through the
  // returned task.
  Task<> InitializeAsync() override { throw Error("boom"); }
};

TEST_F(StartupTest, AFailingPreInitializerStopsEverything) {
  // No time is given yet, so the list can still be changed before the pre-initializers run.
  Launch("{}", 0);
  auto& entries = AppInitializer::Instance()->preInitializers;
  // An empty entry does not end the start: the failure reported is that of the entry after it.
  entries.emplace_back();
  entries.push_back(Object::Create("bad")->Add<FailingPreInitializer>());
  Advance(1);
  EXPECT_TRUE(
      Logged("Failed to initialize SDKs: Pre-initializer 'FailingPreInitializer' failed at index "
             "2: boom"));
  EXPECT_THAT(finished, IsEmpty());
}

TEST_F(StartupTest, TheFirstResolverWithAnAnswerSetsTheLogLevel) {
  using Level = TarvoLogger::LogLevel;
  // Applies an empty config each time, so the level read back depends only on the resolvers and
  // the device settings.
  const auto applied = [] {
    TarvoConfig::Instance().Apply({});
    return TarvoLogger::CurrentLevel();
  };
  EXPECT_EQ(applied(), Level::Error);
  TarvoConfig::RegisterLogLevelResolver([] { return Level::Warning; });
  EXPECT_EQ(applied(), Level::Warning);
  LoadConfigText(R"({"device": {"developmentBuild": true}})");
  EXPECT_EQ(applied(), Level::Debug);
  // Passing true puts this resolver ahead of the development build's Debug, which itself won over
  // the Warning resolver above.
  TarvoConfig::RegisterLogLevelResolver([] { return Level::Info; }, true);
  EXPECT_EQ(applied(), Level::Info);
}

}  // namespace
}  // namespace pondero

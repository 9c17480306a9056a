/*
 * Runs the boot sequence with each BootSteps entry replaced by one that writes its name to done,
 * so order, skipped steps and failures can be read from a list. GameManager runs the first steps
 * at once and holds the popups back until the splash result is set. BootWithoutSplash sets that
 * result by hand, while ShowSplash uses the real splash scene and its timing. The last test covers
 * the log policy.
 */
#include "engine/base/app_config.h"
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/boot/game_manager.h"
#include "game/core/boot/release_log_policy.h"
#include "game/core/boot/scenes.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;

class BootTest : public EngineTest, public Owner {
 protected:
  BootTest() {
    ReleaseLogPolicy::Lift();
    BootSteps& steps = Global<BootSteps>();
    steps.showHomeLayout = Later("home");
    steps.initAchievements = Now("achievements");
    steps.initArena = Now("arena");
    steps.waitForFirstFetch = Later("fetch");
    steps.initAds = Now("ads");
    steps.startCinematics = Now("cinematics");
    steps.tryShowEconomyNotice = Popup("notice");
    steps.runBoosterOpeningGift = Later("gift");
    steps.tryShowFirstPurchaseOffer = Popup("offer");
    steps.notifyBootSequenceFinished = [this](int popups) {
      done.push_back(fmt::format("finished {}", popups));
    };
    On(GameManager::OnGameLoaded, Now("loaded"));
  }

  // Looks the name up when the step runs, so a test can fill failing after the constructor has
  // wired the steps. A failing step throws before it is recorded and leaves no entry in done.
  std::function<void()> Now(std::string name) {
    return [this, name] {
      if (failing.contains(name)) throw Error(name + " broke");
      done.push_back(name);
    };
  }
  // The captured step lives in the lambda and not in the coroutine's frame, so the stored function
  // has to stay in place until its task has ended.
  AsyncFn<void()> Later(std::string name) {
    return [step = Now(name)]() -> Task<> {
      co_await NextFrame();
      step();
    };
  }
  AsyncFn<bool()> Popup(std::string name) {
    return [step = Later(name)]() -> Task<bool> {
      co_await step();
      co_return true;
    };
  }

  Ref<Object> BootWithoutSplash() {
    const Ref<Object> scene = Build("GameManager:");
    // These frames take the boot as far as its wait for the splash; the 20 after the result cover
    // the popups, which need a frame apiece.
    Step(10);
    GameManager::SplashSceneTCS().TrySetResult(true);
    Step(20);
    return scene;
  }

  // The real splash over a game scene that holds nothing else.
  Ref<Object> ShowSplash() {
    WriteFileAtomically(DataPath("game.yaml"), "GameManager:");
    // The doubled braces are for fmt, which turns them into the single braces of the scene text.
    return Build(fmt::format(
        "{{use: content/scenes/splash, name: splash, SplashSceneController: {{gameScene: '{}'}}}}",
        DataPath("game.yaml").string()));
  }

  std::vector<std::string> done;
  std::set<std::string> failing;
};

TEST_F(BootTest, ServicesStartOnceAndAReloadSkipsTheOffer) {
  DestroyNow(BootWithoutSplash());
  // "finished 2" counts the notice and the offer. The second boot leaves out the services that
  // were started before, and the restore reload drops the offer, so its count is 1.
  EXPECT_THAT(done, ElementsAre("home", "achievements", "arena", "fetch", "ads", "cinematics",
                                "notice", "gift", "offer", "finished 2", "loaded"));
  done.clear();
  Global<BootSteps>().consumeRestoreReload = [] { return true; };
  BootWithoutSplash();
  EXPECT_THAT(done, ElementsAre("home", "cinematics", "notice", "gift", "finished 1", "loaded"));
}

TEST_F(BootTest, GuardedStepsFailAloneButTheFetchTakesItsBlockWithIt) {
  failing = {"achievements", "fetch", "notice"};
  BootWithoutSplash();
  // Achievements fails alone and arena still runs. Ads and cinematics share a block with the fetch
  // and are lost with it. The failed notice is not counted, which leaves the offer as the one
  // popup.
  EXPECT_THAT(done, ElementsAre("home", "arena", "gift", "offer", "finished 1", "loaded"));
  for (const std::string& name : failing) EXPECT_TRUE(Logged(name + " broke"));
}

TEST_F(BootTest, AnUnguardedFailureEndsTheBoot) {
  failing = {"gift"};
  BootWithoutSplash();
  // Neither the finished notification nor the loaded event may follow.
  EXPECT_EQ(done.back(), "notice");
  EXPECT_TRUE(Logged("gift broke"));
}

TEST_F(BootTest, LosingTheSceneDuringTheGiftEndsTheBoot) {
  Global<BootSteps>().runBoosterOpeningGift = []() -> Task<> {
    // The manager is gone before the step returns, so the boot must check that it still exists
    // after waiting. This step records nothing, which leaves the notice as the last entry.
    Destroy(FindComponent<GameManager>());
    co_await Delay(0.1);
  };
  BootWithoutSplash();
  EXPECT_EQ(done.back(), "notice");
}

TEST_F(BootTest, NoOfferIfThePlayerLeftHomeWhileTheGateWaited) {
  Global<BootSteps>().runWelcomeBackGate = [](auto) {
    return CompletedTask(LaunchGateResult{.waited = true});
  };
  BootWithoutSplash();
  // The same scene gets the offer when the gate has not waited, so here the count covers the
  // notice alone.
  EXPECT_THAT(done, testing::Contains("finished 1"));
  EXPECT_TRUE(GameManager::ShouldOpenLaunchOffer(false, false, true, true));
  EXPECT_FALSE(GameManager::ShouldOpenLaunchOffer(false, true, false, true));
}

TEST_F(BootTest, TheSplashKeepsItsTimesEvenWithTheGamePaused) {
  Time::SetScale(0);
  const Ref<Object> splash = ShowSplash();
  const Ref<Image> fill = splash->Find("fill")->Get<Image>();
  // Scale 0 stops game time, so the splash must run on real time. The checks fall at 0.9, 2.4, 3.6
  // and 4.2 seconds. At 2.4 the bar is held at 0.9 or less and the popups have not begun; at 4.2
  // the splash object is destroyed and its Ref tests false.
  Advance(0.9);
  EXPECT_FALSE(fill->IsEnabled());
  Advance(1.5);
  EXPECT_TRUE(fill->IsEnabled());
  EXPECT_LE(fill->GetRect()->GetAnchors().max.x, 0.9f);
  EXPECT_EQ(done.back(), "cinematics");
  Advance(1.2);
  EXPECT_EQ(fill->GetRect()->GetAnchors().max.x, 1);
  Advance(0.6);
  EXPECT_FALSE(splash);
  EXPECT_EQ(done.back(), "loaded");
}

TEST_F(BootTest, AFailureBeforeTheLoadStillLeadsIntoTheGame) {
  const Ref<Object> splash = ShowSplash();
  // Taking away an object the splash uses makes its sequence throw, and the game must load all the
  // same.
  DestroyNow(splash->Find("foreground"));
  Advance(5);
  EXPECT_TRUE(Logged("MissingReferenceError"));
  EXPECT_FALSE(splash);
  EXPECT_EQ(done.back(), "loaded");
}

using LogPolicyTest = EngineTest;

TEST_F(LogPolicyTest, LetsOnlyExceptionsThroughUnlessASettingLiftsIt) {
  const LogLevel before = Log::Threshold();
  ReleaseLogPolicy::Apply();
  Log::Error("dropped");
  LoadConfigText(R"({"log": {"level": "error"}})");
  ReleaseLogPolicy::Apply();
  Log::Error("kept");
  // The threshold outlives this test, so it is put back before the checks.
  Log::SetThreshold(before);
  EXPECT_FALSE(Logged("dropped"));
  EXPECT_TRUE(Logged("kept"));
  EXPECT_THROW(LoadConfigText(R"({"log": {"level": "loud"}})"), ConfigError);
}

}  // namespace
}  // namespace pondero

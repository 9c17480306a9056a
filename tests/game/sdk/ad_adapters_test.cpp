/*
 * Runs the ad adapters against a local ad network and a simulated clock, then covers the ads shown
 * on launch or return and the billboard ad inside a scene. Remote or local config text decides
 * which units have fill, Advance lets loads and retries happen, and the tests read back what was
 * shown, logged or sent to the mediation. Expiry is tested by shifting UTC time by hours, which
 * does not run the game's timers as Advance does.
 */
#include "engine/scene/application.h"
#include "engine/storage/settings.h"
#include "game/sdk/ads/adapters/admob/admob_backfill_ad_adapter.h"
#include "game/sdk/ads/adapters/max/max_ad_adapter_w3.h"
#include "game/sdk/ads/adapters/max/max_adapter_factory.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "game/sdk/sdk_settings.h"
#include "platform/local/ads/local_ad_network.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

constexpr double kHour = 3600;

class AdAdaptersTest : public SdkTest {
 protected:
  AdAdaptersTest() { Config<SdkSettings>().ads.Activate(); }
};

TEST_F(AdAdaptersTest, TheWaterfallStepsDownAndStartsOverWhenAllHaveFailed) {
  LoadConfigText(R"({"ads": {"first": {"fill": {"interstitial": false}}}})");
  MaxAdAdapterW3 adapter;
  adapter.Init({});
  Advance(7);
  EXPECT_THAT(Qa().failures["waterfall-main"], SizeIs(2));

  // High fails once more, and then there is fill.
  Mediation().interstitial.loadFailed.Subscribe([] { LoadConfigText("{}"); });
  StepUntil([&] { return adapter.IsInterstitialReady(); });
  bool shown = false;
  adapter.ShowInterstitial([&](bool result) { shown = result; });
  Advance(6);
  // The callback is optional; this call shows an ad without one.
  adapter.ShowInterstitial(nullptr);
  Advance(6);
  EXPECT_TRUE(shown);
  EXPECT_THAT(Qa().shown, ElementsAre("waterfall-medium", "waterfall-high"));
}

TEST_F(AdAdaptersTest, AnOrchestratedAdapterLoadsOnlyWhenTold) {
  TarvoAdSettings settings = Config<SdkSettings>().ads;
  settings.android.nefta.enabled = true;
  // The second argument makes the adapter wait for orders: Init alone leaves the rewarded ad and
  // the banner unloaded even after 6 seconds.
  const auto adapter = MaxAdapterFactory::Create(settings, true);
  EXPECT_TRUE(adapter->IsAmazonSupported());
  adapter->Init({});
  Advance(6);
  EXPECT_FALSE(adapter->IsRewardedReady());
  EXPECT_FALSE(adapter->Banner().TryShowBanner());
  EXPECT_EQ(Mediation().parameters["first-rewarded/disable_auto_retries"], "true");

  // Set before the load, so that the request carries the floor.
  adapter->SetRewardedBidFloor(1.25);
  adapter->LoadRewardedAd();
  adapter->Banner().LoadBanner();
  Advance(1);
  EXPECT_EQ(Mediation().parameters["first-rewarded/jC7Fp"], "1.25");
  EXPECT_TRUE(adapter->IsRewardedReady());
  EXPECT_TRUE(adapter->Banner().TryShowBanner());
  // A banner that is already showing cannot be shown again, so the second call returns false.
  EXPECT_FALSE(adapter->Banner().TryShowBanner());
}

TEST_F(AdAdaptersTest, TheInsightsWrapperTakesOverPreloadingUnlessSwitchedOffRemotely) {
  TarvoAdSettings settings = Config<SdkSettings>().ads;
  settings.android.nefta.enabled = true;
  MaxAdapterFactory::Create(settings, false)->Init({});
  EXPECT_EQ(Mediation().parameters["disable_b2b_ad_unit_ids"],
            "first-interstitial,first-interstitial-b,first-rewarded,first-rewarded-b");

  // The remote switch wins over the settings, which still have the feature enabled.
  SetRemote("rc_nefta_config_json", R"({"is_active": false})");
  EXPECT_FALSE(MaxAdapterFactory::IsNeftaEnabled(settings, {}));
}

struct FlakyNetwork : platform::LocalAdNetwork {
  void Load(AdFormat format, const std::string& unit, const platform::AdRequest& request,
            LoadCallback<platform::IFullScreenAd> onDone) override {
    // insert reports true only for a unit not seen before, so the first load of each unit throws
    // and later ones reach the real local network.
    if (tried.insert(unit).second) throw Error("not now");
    LocalAdNetwork::Load(format, unit, request, std::move(onDone));
  }

  std::set<std::string> tried;
};

TEST_F(AdAdaptersTest, TheBackfillRecoversFromAThrowingLoadAndFromAnExpiredAd) {
  Wire<platform::IAdNetwork, FlakyNetwork>();
  AdMobBackfillAdAdapter adapter;
  adapter.Init({});
  Advance(21);
  const auto readiness = [&] {
    return std::array{adapter.IsInterstitialReady(), adapter.IsRewardedReady()};
  };
  EXPECT_THAT(readiness(), ElementsAre(true, true));
  // Five hours make both loaded ads too old to count as ready; replacements are there a second
  // later.
  Time::ShiftUtc(5 * kHour);
  EXPECT_THAT(readiness(), ElementsAre(false, false));
  Advance(1);
  EXPECT_THAT(readiness(), ElementsAre(true, true));
}

struct ScriptedAd : platform::IFullScreenAd {
  bool CanShow() const override { return true; }
  void Show() override {}
};

TEST_F(AdAdaptersTest, ARewardCountsUntilASecondAfterTheClose) {
  for (const auto& [lateBy, expected] :
       {std::pair(0.9, RewardedAdResult::Rewarded), std::pair(1.1, RewardedAdResult::Cancelled)}) {
    AdMobPresenter presenter({}, AdFormat::Rewarded);
    const auto ad = std::make_shared<ScriptedAd>();
    std::vector<RewardedAdResult> results;
    presenter.Show(ad, "unit", [&](RewardedAdResult result) { results.push_back(result); });
    ad->closed();
    Advance(lateBy);
    ad->rewarded({});
    ad->rewarded({});
    Advance(2);
    EXPECT_THAT(results, ElementsAre(expected));
  }
}

class AppOpenAdTest : public SdkTest {
 protected:
  void LaunchWithAppOpenAds() {
    Remote("app_open_ad_config_json",
           R"({"enabled": true, "on_start_enabled": true, "on_resume_second_gap": 20})");
    Launch();
  }

  // Tells whether an ad was up before closing it. Escape is struck in either case, so the answer
  // has to be taken first.
  bool CloseAd() {
    Step(2);
    const bool wasShown = IsShown("AppOpenAd");
    Strike(Key::Escape);
    Advance(0.5);
    return wasShown;
  }

  bool ShowsAfterAbsence(double seconds) {
    Application::SetPaused(true);
    Advance(seconds);
    Application::SetPaused(false);
    return CloseAd();
  }
};

TEST_F(AppOpenAdTest, IsOffByDefault) {
  Launch();
  EXPECT_FALSE(ShowsAfterAbsence(60));
}

// The shifts add up: the first launch greets, 23 hours later is too soon, and 2 more make 25
// hours, so it greets again.
TEST_F(AppOpenAdTest, GreetsAtMostOnceADay) {
  for (const auto& [hoursLater, expected] : {std::pair(0, true), {23, false}, {2, true}}) {
    Time::ShiftUtc(hoursLater * kHour);
    LaunchWithAppOpenAds();
    EXPECT_EQ(CloseAd(), expected) << hoursLater;
    // The time of the last greeting must be in storage before the relaunch, or the next launch
    // would not know of it.
    Settings::Flush();
    Relaunch();
  }
}

TEST_F(AppOpenAdTest, SparesAQuickASafeOrARepeatedReturn) {
  LaunchWithAppOpenAds();
  CloseAd();
  EXPECT_FALSE(ShowsAfterAbsence(5));
  Advance(20);
  EXPECT_FALSE(ShowsAfterAbsence(1));
  AppOpenAdAdapter::SetSafeExit();
  EXPECT_FALSE(ShowsAfterAbsence(5));
  AppOpenAdAdapter::SetSafeExit(0.1f);
  EXPECT_TRUE(ShowsAfterAbsence(5));
  EXPECT_THAT(Events("c_ad_openads_onresume_total"), SizeIs(1));
}

TEST_F(AppOpenAdTest, AnExpiredAdIsReplaced) {
  LaunchWithAppOpenAds();
  CloseAd();
  Time::ShiftUtc(5 * kHour);
  // 25 seconds satisfy the gap, so the ad's age alone prevents this one. Its replacement is ready
  // for the next return.
  EXPECT_FALSE(ShowsAfterAbsence(25));
  EXPECT_TRUE(ShowsAfterAbsence(5));
}

class ImmersiveAdTest : public SdkTest {
 protected:
  Ref<Object> Billboard() {
    const Ref<Object> scene = Build(R"(
/board:
  ImmersiveAdLoader:
    {_staticCrossPromoHolder: tile, _immersiveAdFrame: frame, _placement: SixByFive, _localScale: 2}
  /tile: {}
  /frame: {})");
    Step();
    return scene;
  }
};

// Before an ad has loaded the tile stands in for it. Each visit then uses up an ad and another is
// loaded, which makes three loads: the first and one after each of two visits. Once ads are
// removed, the whole board is inactive.
TEST_F(ImmersiveAdTest, ShowsAFreshAdElseTheTileAndNothingToWhoHasPaid) {
  Launch("{}", 0);
  EXPECT_TRUE(Billboard()->Find("tile")->IsActiveInHierarchy());
  Advance(5);
  for (int visit = 0; visit < 2; ++visit) {
    const Ref<Object> scene = Billboard();
    EXPECT_FALSE(scene->Find("tile")->IsActiveInHierarchy());
    EXPECT_EQ(scene->Find("frame/PosterAd")->Scale().x, 2);
    Advance(1);
  }
  EXPECT_EQ(LogCount("loaded for placement: SixByFive"), 3);
  Game().adsRemoved = true;
  EXPECT_FALSE(Billboard()->Find("board")->IsActiveSelf());
}

// The wait doubles after each failure: 1, 2, then 4 seconds.
TEST_F(ImmersiveAdTest, RetriesWithAGrowingDelay) {
  Launch(R"({"ads": {"second": {"fill": {"inGame": false}}}})", 9);
  for (const char* wait : {"in 1 second.", "in 2 seconds.", "in 4 seconds."}) {
    EXPECT_EQ(LogCount(wait), 2) << wait;
  }
}

}  // namespace
}  // namespace pondero

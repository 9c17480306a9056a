/*
 * Checks when pacing rules let an interstitial or banner appear. The first two tests call the
 * parser and AdGate directly with made-up records; the others go through MyAdManager in a launched
 * game, moving level, purchase state and clock. LaunchWith must set the remote record before the
 * launch, and Interstitial leaves the game ready for another request, at the cost of one second
 * that the cooldown test has to count.
 */
#include "engine/storage/settings.h"
#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/ads/pacing/ad_free_bindings.h"
#include "game/sdk/ads/pacing/ad_gate.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AdPacingTest : public SdkTest {
 protected:
  void LaunchWith(std::string interstitialConfig) {
    Remote("interstitial_config_json", std::move(interstitialConfig));
    MyAdManager::Init();
    Launch("{}", 8);
  }

  // Closes the ad if one comes, and waits for the next to load.
  bool Interstitial() {
    // A refused request is finished at once and opens no ad, so closeAd is pressed only when the
    // task is still running. Result is read after the pause, when a closed ad has reported back.
    const Task<bool> shown = MyAdManager::ShowInterstitialAsync("test");
    if (!shown.IsDone()) Press("closeAd");
    Advance(1);
    return shown.Result();
  }
};

TEST_F(AdPacingTest, RecordsKeepTheirDefaultsForWhatMakesNoSense) {
  // Bad values are dealt with one by one: -3 and null give way to defaults, while max_per_level
  // keeps its 2. Bands that are null or lack seconds are dropped, and the rest are sorted by
  // level.
  const InterstitialConfig config = InterstitialConfigs::Parse(R"({
    "start_after_level": -3, "max_per_level": 2, "on_restart_enabled": null,
    "cooldown_bands": [{"from_level": 10, "seconds": 30}, null, {"from_level": 5},
                       {"from_level": 3, "seconds": 90}]})");
  EXPECT_EQ(config.StartAfterLevel, 2);
  EXPECT_EQ(config.MaxPerLevel, 2);
  EXPECT_THAT(config.CooldownBands, ElementsAre(CooldownBand{3, 90}, CooldownBand{10, 30}));
  // Level 1 lies below the lowest band, which starts at 3, and still gets that band's 90 seconds.
  // Level 10 already belongs to the band that starts there.
  EXPECT_EQ(AdGate::ResolveCooldownSeconds(config, 1), 90);
  EXPECT_EQ(AdGate::ResolveCooldownSeconds(config, 10), 30);
  EXPECT_THAT(InterstitialConfigs::Parse(R"({"cooldown_bands": []})").CooldownBands,
              ElementsAre(CooldownBand{1, 60}));

  // A list where a number belongs spoils the whole record, unlike a number out of range: even the
  // readable enabled is dropped and the default true stays.
  EXPECT_TRUE(BannerConfigs::Parse(R"({"enabled": false, "start_after_level": []})").Enabled);
  EXPECT_TRUE(Logged("Failed to parse BannerConfigs JSON"));
}

TEST_F(AdPacingTest, TheFirstRuleThatHoldsIsTheReason) {
  // One fixed now serves both the snapshot and the evaluation, so the limits below are met
  // exactly.
  const DateTime now = DateTime::UtcNow();
  const AdGateSnapshot player{now.AddHours(-5), 2, now.AddHours(-1), 70, 100, 0, 2};
  // The rows follow the order in which the rules are asked. Most set one rule that has just run
  // out and the next one that still holds. With a purchase one hour ago and a reward 70 seconds
  // ago, for example, one free hour is over but 71 seconds are not, so the reason is
  // after_rewarded. A cap of 2 is reached at 2 shown ads, and a start after level 3 still refuses
  // level 3.
  const std::pair<const char*, const char*> cases[] = {
      {"{}", "none"},
      {R"({"enabled": false, "start_after_level": 9})", "disabled"},
      {R"({"start_after_level": 3})", "start_level"},
      {R"({"first_install_free_hours": 6, "free_session_count": 2})", "install_window"},
      {R"({"first_install_free_hours": 5, "free_session_count": 2})", "session_window"},
      {R"({"free_session_count": 1, "after_purchase_free_hours": 2})", "after_purchase"},
      {R"({"after_purchase_free_hours": 1, "after_rewarded_seconds": 71})", "after_rewarded"},
      {R"({"after_rewarded_seconds": 70, "first_delay_seconds": 101})", "first_delay"},
      {R"({"first_delay_seconds": 100, "max_per_level": 2})", "per_level_cap"},
      {R"({"max_per_level": 3})", "none"},
  };
  for (const auto& [json, reason] : cases) {
    const AdDecision decision =
        AdGate::EvaluateInterstitial(InterstitialConfigs::Parse(json), player, now, 3);
    EXPECT_EQ(AdGate::ToTelemetryValue(decision.Reason), reason) << json;
  }
}

TEST_F(AdPacingTest, InterstitialsStartAfterLevelTwoAndKeepTheirDistance) {
  LaunchWith("");
  Game().level = 2;
  EXPECT_FALSE(Interstitial());
  EXPECT_THAT(
      Events("c_ad_capped"),
      ElementsAre(
          R"(c_ad_capped {"ad_format":"interstitial","source":"test","reason":"start_level"})"));

  Game().level = 3;
  EXPECT_TRUE(Interstitial());
  // The default distance is 60 seconds. Interstitial has already let 1 pass, so 59.5 are gone and
  // the next request is refused; that request adds another second, and at 60.5 the one after it
  // succeeds.
  Advance(58.5);
  EXPECT_FALSE(Interstitial());
  EXPECT_EQ(Qa().blockReason, "cooldown");
  EXPECT_TRUE(Interstitial());
  EXPECT_EQ(MyAdManager::WatchedInterstitialCount(), 2);
  EXPECT_THAT(Events("c_level_revenue").at(0), testing::HasSubstr(R"("level_no":"0003")"));
}

TEST_F(AdPacingTest, TheCapCountsUntilAnotherLevelStarts) {
  // With a band of zero seconds the cooldown can't be what refuses, which leaves the cap.
  LaunchWith(R"({"max_per_level": 1, "cooldown_bands": [{"seconds": 0}]})");
  Game().onLevelStarted(12);
  EXPECT_TRUE(Interstitial());
  // Starting the same level again does not clear its count, so a restart earns no further ad.
  Game().onLevelStarted(12);
  EXPECT_FALSE(Interstitial());
  Game().onLevelStarted(13);
  EXPECT_TRUE(Interstitial());
}

TEST_F(AdPacingTest, FreeSessionsAndPurchasesAreRememberedAcrossLaunches) {
  const auto config = R"({"free_session_count": 1, "after_purchase_free_hours": 2})";
  // Stored state that can't be read must not stop the launch; the session then counts as the
  // first.
  Settings::SetString(AdGateState::DATA_KEY, "{broken");
  LaunchWith(config);
  EXPECT_FALSE(Interstitial());
  AdGateState::MarkPurchase();

  Relaunch();
  LaunchWith(config);
  EXPECT_FALSE(Interstitial());
  // The second session is past the single free one, so the purchase remembered from the launch
  // before is now the reason. It runs out when the clock moves on by two hours.
  EXPECT_THAT(Events("c_ad_capped").at(0), testing::HasSubstr("after_purchase"));
  Time::ShiftUtc(2 * 3600);
  EXPECT_TRUE(Interstitial());
}

TEST_F(AdPacingTest, WhoHasPaidSeesNoInterstitialButMayWatchForAReward) {
  LaunchWith(R"({"start_after_level": 12})");
  Game().adsRemoved = true;
  EXPECT_FALSE(Interstitial());
  // The paid state is asked before the gate, so not even a level that is too low reports a capped
  // ad.
  EXPECT_THAT(Events("c_ad_capped"), IsEmpty());
  // Level 13 is past the start rule, so the refusal can come only from the paid state.
  Game().level = 13;
  EXPECT_FALSE(Interstitial());
  EXPECT_TRUE(MyAdManager::IsRewardedAdReady());

  Game().adsRemoved = false;
  // Either flag is enough by itself.
  MyAdManager::SetIsInterstitialRemoved(true);
  EXPECT_FALSE(Interstitial());
}

TEST_F(AdPacingTest, TheBannerWishWaitsForTheServiceAndYieldsToAdFreeTime) {
  MyAdManager::ShowBanner();
  LaunchWith("");
  EXPECT_TRUE(IsShown("first-banner"));
  EXPECT_FALSE(IsShown("backfill-banner"));

  Game().adFree = true;
  // The running banner is taken down by this notice, and a new wish is refused while adFree holds.
  Game().onAdFreeStarted();
  MyAdManager::ShowBanner();
  EXPECT_FALSE(IsShown("BannerAd"));

  Game().adFree = false;
  MyAdManager::ShowBanner();
  EXPECT_TRUE(IsShown("BannerAd"));
  EXPECT_TRUE(AdFreeLevelState::HidesLevelPromos(false, false));
  MyAdManager::DestroyBanner();
  EXPECT_FALSE(IsShown("BannerAd"));
}

}  // namespace
}  // namespace pondero

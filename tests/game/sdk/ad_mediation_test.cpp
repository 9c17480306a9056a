/*
 * Launches the game against simulated ad networks and checks which unit is shown, how the caller
 * is answered and how often a failed load is tried again. AdMediationTest gathers the reward
 * callbacks in payments, so that a test can compare them with the results of the tasks.
 * AdSourceTest plays one scene under many configurations, and the tests after it take single
 * situations. Block lists have to be in place before Launch; after it, a test moves the clock
 * itself through Await, Advance or Step.
 */
#include <ostream>

#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Result = MyAdManager::RewardedAdResult;

// The outer braces are left out so that the text can be set into a larger object, by concatenation
// in AdSourceTest and by a format string in ASecondRequestDoesNotStrandTheFirst.
constexpr auto kNetworkOnly = R"("sdk": {"ads": {"android": {"mediation": "AdmobMediation"}}})";

class AdMediationTest : public SdkTest {
 protected:
  // The callback fills payments while the task carries the result, so both ways of answering can
  // be checked for the same ad.
  Task<Result> Watch() {
    return MyAdManager::ShowRewardedAdAsync("", [this](bool paid) { payments.push_back(paid); });
  }

  std::vector<bool> payments;
};

// One configuration and the units that have to appear under it. config holds members without their
// enclosing braces, which the test adds.
struct Source {
  const char* name;
  std::string config;
  std::string interstitial, rewarded;
};

// Keeps the test's listed name short: by default the whole record is printed into it as bytes.
void PrintTo(const Source& source, std::ostream* out) { *out << source.name; }

class AdSourceTest : public AdMediationTest, public testing::WithParamInterface<Source> {};

TEST_P(AdSourceTest, ShowsAnInterstitialThenPaysOneRewardAndOnlyWhenEarned) {
  Launch("{" + GetParam().config + "}");
  EXPECT_TRUE(Await(MyAdManager::ShowInterstitialAsync("test")));

  // The task is kept instead of awaited at once, because leaveAd has to be pressed while the ad is
  // open.
  const Task<Result> left = Watch();
  Press("leaveAd");
  EXPECT_EQ(Await(left), Result::Cancelled);
  // The same rewarded unit is expected a second time, so it needs a moment to load again.
  Advance(2);
  EXPECT_EQ(Await(Watch()), Result::Rewarded);
  Advance(2);

  // Leaving early answers with false instead of staying silent. The event counts earned rewards,
  // hence one entry for two ads.
  EXPECT_THAT(payments, ElementsAre(false, true));
  EXPECT_THAT(Events("c_ad_rewarded_total"),
              ElementsAre(R"(c_ad_rewarded_total {"source":"unknown"})"));
  const Source& source = GetParam();
  // An ad that was left still counts as shown, so the rewarded unit appears twice. A network that
  // failed on the way leaves no entry.
  EXPECT_THAT(Qa().shown, ElementsAre(source.interstitial, source.rewarded, source.rewarded));
  EXPECT_FALSE(Game().silenced);
}

Source Backfill(const char* name, std::string config) {
  return {name, std::move(config), "backfill-interstitial", "backfill-rewarded-1"};
}

// The rows differ in where a network gives up: at its start, by never answering, on showing, or
// for lack of an ad. None of this may change the two payments. The lambda makes name the test's
// name, so a new row needs a unique one without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    , AdSourceTest,
    testing::Values(
        Source{"First", "", "first-interstitial", "first-rewarded"},
        Source{"SecondFails", R"("ads": {"second": {"start": "fail"}})", "first-interstitial",
               "first-rewarded"},
        Source{"Insights", R"("sdk": {"ads": {"android": {"nefta": {"enabled": true}}}})",
               "first-interstitial", "first-rewarded"},
        Source{"NetworkOnly", kNetworkOnly, "preload-interstitial", "preload-rewarded"},
        Backfill("FirstFails", R"("ads": {"first": {"start": "fail"}})"),
        Backfill("FirstIsSilent", R"("ads": {"first": {"start": "silent"}})"),
        Backfill("FirstCannotShow", R"("ads": {"first": {"showFails": true}})"),
        Backfill("FirstIsEmpty",
                 R"("ads": {"first": {"fill": {"interstitial": false, "rewarded": false}}})"),
        Backfill("FirstIsOff", R"("sdk": {"ads": {"android": {"max": {"enabled": false}}}})"),
        Backfill("NothingPreloaded", R"("sdk": {"ads": {"android": {
            "mediation": "AdmobMediation", "adMob": {"interstitial": " ", "rewarded": ""}}}})")),
    [](const auto& info) { return info.param.name; });

TEST_F(AdMediationTest, AnswersNoAtOnceBeforeTheStartAndWithNothingToShow) {
  // Result() is read without Await, so the refusal must be there when the call returns.
  EXPECT_FALSE(MyAdManager::ShowInterstitialAsync("test").Result());
  EXPECT_EQ(Watch().Result(), Result::NotLoaded);
  EXPECT_EQ(Qa().blockReason, "not_initialized");

  Launch(R"({"ads": {"first": {"start": "silent"}, "second": {"fill": {"rewarded": false}}}})");
  EXPECT_FALSE(MyAdManager::IsRewardedAdReady());
  EXPECT_EQ(Watch().Result(), Result::NotLoaded);
  // A refusal calls the callback too, once per request, so code that waits for it is not left
  // hanging.
  EXPECT_THAT(payments, ElementsAre(false, false));
}

TEST_F(AdMediationTest, AnAdSilencesTheMusicAndRunsWhileTheGameIsPaused) {
  Launch("{}", 8);
  // Scale 0 stops game time, so the ad can end only if it does not depend on it. It is still open
  // after 120 steps and finished by 190.
  Time::SetScale(0);
  const Task<Result> watched = Watch();
  Step(120);
  EXPECT_TRUE(Game().silenced);
  EXPECT_FALSE(watched.IsDone());
  Step(70);
  EXPECT_EQ(watched.Result(), Result::Rewarded);
  EXPECT_FALSE(Game().silenced);
  EXPECT_FALSE(MyAdManager::IsInterstitialAllowed());
}

TEST_F(AdMediationTest, ASecondRequestDoesNotStrandTheFirst) {
  Launch(fmt::format("{{{}}}", kNetworkOnly), 8);
  const Task<bool> first = TarvoAdService::ShowInterstitialAsync();
  EXPECT_FALSE(Await(TarvoAdService::ShowInterstitialAsync()));
  EXPECT_TRUE(AppOpenAdAdapter::IsWatchingAds());
  EXPECT_TRUE(Await(first));

  const Task<Result> watched = Watch();
  // The refused request answers while the first ad is still running, which is why false stands
  // before true in payments.
  EXPECT_NE(Await(Watch()), Result::Rewarded);
  EXPECT_EQ(Await(watched), Result::Rewarded);
  EXPECT_THAT(payments, ElementsAre(false, true));
}

TEST_F(AdMediationTest, FailedLoadsAreRetriedEverMoreSlowly) {
  const auto none = R"({"fill": {"banner": false, "interstitial": false, "rewarded": false}})";
  // Doubled braces come out single, and {0} inserts none twice without reading its braces as
  // format. The 220 seconds cover the longest series below: 2+4+8+16+32+64+64 = 190.
  Launch(fmt::format(R"({{"ads": {{"first": {0}, "second": {0}}}}})", none), 220);
  for (const char* unit :
       {"first-banner", "first-interstitial", "first-rewarded", "backfill-interstitial"}) {
    // The wait doubles from 2 and stays at 32 for these units; the two in the next loop go on to
    // 64.
    EXPECT_THAT(Qa().Waits(unit, 7), ElementsAre(2, 4, 8, 16, 32, 32, 32)) << unit;
  }
  for (const char* unit : {"backfill-banner", "backfill-rewarded-2"}) {
    EXPECT_THAT(Qa().Waits(unit, 7), ElementsAre(2, 4, 8, 16, 32, 64, 64)) << unit;
  }
}

TEST_F(AdMediationTest, TheFirstNetworksBannerTakesOverFromTheBackfills) {
  MyAdManager::ShowBanner();
  // The delay lets the backfill's banner come first, so the change to the first network's can be
  // seen.
  Launch(R"({"ads": {"first": {"delay": 2}}})", 4);
  EXPECT_TRUE(IsShown("backfill-banner"));
  Advance(3);
  EXPECT_TRUE(IsShown("first-banner"));
  EXPECT_FALSE(IsShown("backfill-banner"));
  MyAdManager::HideBanner();
  EXPECT_FALSE(IsShown("BannerAd"));
}

TEST_F(AdMediationTest, BlockListsKeepNetworksAndSlotsOffThisDevice) {
  Remote("block_device_list_json", R"({"applovin": {"Inter": "Other, Tiny 1 ", "all": "tiny 1"}})");
  // Both ends of a range count: 0-3072 and 3072-4000 match a device with 3072 MB, while 0-3071
  // does not. Entries such as x-1 and 1-2-3 are passed over, and the spaces in the last one do no
  // harm.
  Remote("block_ram_list_json", R"({
    "Applovin": {"inter": {"all": ["0-3072"]}, "rewarded": {"all": ["x-1", "1-2-3", " 1 - 3072"]}},
    "Admob": {"banner": ["0-3071"], "rewarded": {"rewarded_1": ["3072-4000"]}}})");
  Launch(R"({"device": {"model": "Tiny 1", "memoryMb": 3072}})");
  EXPECT_TRUE(Await(MyAdManager::ShowInterstitialAsync("test")));
  EXPECT_EQ(Await(Watch()), Result::Rewarded);
  EXPECT_THAT(Qa().shown, ElementsAre("backfill-interstitial", "backfill-rewarded-2"));
  // Network names match in either case, but the model does not: "tiny 1" under all is no match for
  // Tiny 1, or the applovin rewarded entry would name device_model as well.
  EXPECT_THAT(Qa().blocked, ElementsAre("admob rewarded ram", "applovin inter device_model+ram",
                                        "applovin rewarded ram"));
}

TEST_F(AdMediationTest, ABrokenBlockListBlocksNothing) {
  Remote("block_device_list_json", R"({"Applovin": {"all": "PC"}})");
  Remote("block_ram_list_json", "{oops");
  Launch("{}", 8);
  EXPECT_TRUE(MyAdManager::IsRewardedAdReady());
  EXPECT_THAT(Qa().blocked, IsEmpty());
}

}  // namespace
}  // namespace pondero

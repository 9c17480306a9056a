/*
 * Feeds made-up attribution answers, delays and consent states into a launch and checks what the
 * game stores, logs and passes on to the mediation. Most tests read the outcome from the event log
 * after a fixed number of seconds, so these numbers are tied to the game's own waiting times. A
 * relaunch within a test keeps what was stored and thereby shows what happens once an install and
 * not once a start.
 */
#include "game/sdk/attribution/adjust_event_controller.h"
#include "game/sdk/attribution/adjust_info_fetcher.h"
#include "game/sdk/attribution/my_adjust_event_manager.h"
#include "platform/local/local_attribution_sdk.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using AttributionTest = SdkTest;

TEST_F(AttributionTest, TheFirstAttributionIsKeptAndReportedOnce) {
  EXPECT_EQ(AdjustInfoFetcher().GetChannelInfo(), "TarvoUnknownTrackerName");
  const std::string longName(50, 'n');
  Launch(
      R"({"attribution": {"network": "Big Ads Installs )" + longName +
          R"(", "campaign": "spring", "clickLabel": "cvle-0f8fad5b-d9cb-469f-a165-70867728950e"}})",
      3);
  // Spaces, the word Installs and the bracket drop out of the network's name. The rest is cut so
  // that the event name has 40 characters, 12 for c_adj_BigAds and 28 of the 50 n, which is the
  // longest that Firebase accepts.
  EXPECT_THAT(Events("c_adj_BigAds"), ElementsAre("c_adj_BigAds" + longName.substr(0, 28) + " {}"));
  EXPECT_THAT(Events("c_adjust_attribution"), ElementsAre(HasSubstr(AdjustAdapter::AdjustAdId())));
  // The offer id is the click label without its cvle- prefix.
  EXPECT_EQ(Mediation().parameters["offer_id"], "0f8fad5b-d9cb-469f-a165-70867728950e");
  const std::string deviceId = AdjustAdapter::AdjustAdId();

  Relaunch();
  Launch(
      R"({"attribution": {"campaign": "autumn", "clickLabel": "cvle-6a1c2b3d-0000-4000-8000-000000000001"}})",
      3);
  // The second launch brings another campaign and label, but the stored first ones win and nothing
  // is reported again.
  EXPECT_EQ(AdjustAdapter::CampaignInfo(), "spring");
  EXPECT_EQ(AdjustAdapter::OfferIdInfo(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(AdjustAdapter::AdjustAdId(), deviceId);
  EXPECT_THAT(Events("c_adjust_attribution"), IsEmpty());
}

TEST_F(AttributionTest, AsksWithGrowingTimeOutsAndThenWithNone) {
  Launch(R"({"attribution": {"delay": 100}})", 184);
  EXPECT_THAT(Events("c_adj_"), ElementsAre("c_adj_first_delay_cmp {}"));
  // An answer takes 100 seconds, so 105 are enough for one wait without a limit. The 4 in the
  // event name shows that three limited waits came before it.
  Advance(105);
  EXPECT_THAT(Events("c_adj_attribution"),
              ElementsAre("c_adj_attribution_timeout {}", "c_adj_attribution_received_4 {}"));
}

TEST_F(AttributionTest, WithoutConsentItGoesOnRestrictedAfterFiftySeconds) {
  // The consent question stays unanswered, so at 49 seconds nothing has been shared. By 53 the
  // game has gone on by itself with both permissions at 0, and the report leaves out the adid.
  Launch(R"({"consent": {"region": "eea"}})", 49);
  EXPECT_FALSE(Logged("Attribution: sharing"));
  Advance(4);
  EXPECT_TRUE(Logged("eea=1 google_dma.ad_personalization=0 google_dma.ad_user_data=0"));
  EXPECT_THAT(Events("c_adj_first_delay"), ElementsAre("c_adj_first_delay_fallback {}"));
  EXPECT_THAT(Events("c_adjust_attribution"), ElementsAre(testing::Not(HasSubstr("adid"))));
}

struct ChangingAttribution : platform::LocalAttributionSdk {
  void Start(platform::AttributionOptions options) override {
    // The callback is copied before options is moved from; in the other order it could be empty.
    change = options.onAttributionChanged;
    LocalAttributionSdk::Start(std::move(options));
  }

  std::function<void(const Attribution&)> change;
};

TEST_F(AttributionTest, AChangeIsReportedWithTheOldValues) {
  const auto& sdk = Wire<platform::IAttributionSdk, ChangingAttribution>();
  Launch("{}", 3);
  // The change is reported with a delay, so the clock has to move on before the event is looked
  // for.
  sdk.change({.network = "New"});
  Advance(11);
  EXPECT_THAT(Events("c_adj_attr_changed_first"),
              ElementsAre(testing::AllOf(HasSubstr(R"("network":"New")"),
                                         HasSubstr(R"("oldNetworkInfo":"Organic")"))));
}

TEST_F(AttributionTest, RefetchesRemoteValuesUntilTheServerKnowsThePlayer) {
  Remote("is_user_property_set", "false");
  Launch(R"({"device": {"developmentBuild": true}})", 20);
  EXPECT_EQ(LogCount("Refetching RC Values"), 2);
  Remote("is_user_property_set", "true");
  // The value turns true only now, so one more fetch is needed to learn of it. The count then
  // stays at 3 for the rest of the 130 seconds.
  Advance(130);
  EXPECT_EQ(LogCount("Refetching RC Values"), 3);
}

TEST_F(AttributionTest, EachMilestoneIsSentOnceAnInstall) {
  Launch("{}", 1);
  for (const int level : {9, 5, 9, 4}) MyAdjustEventManager::SendLevelCompleteEvents(level);
  Relaunch();
  Launch("{}", 1);
  MyAdjustEventManager::SendLevelCompleteEvents(4);
  EXPECT_EQ(LogCount("Attribution: event"), 2);

  AdjustEventController::Init({{1, {"one"}}, {2, {"two"}}}, [] { return true; });
  // The event of level 2 is held back while that of level 1 has not been sent. Going through 1 and
  // then 2 sends it.
  AdjustEventController::SendUniqueLevelCompleteEvent(2);
  EXPECT_FALSE(AdjustEventController::IsEventSentBefore("two"));
  for (const int level : {1, 2}) AdjustEventController::SendUniqueLevelCompleteEvent(level);
  EXPECT_TRUE(AdjustEventController::IsEventSentBefore("two"));
}

}  // namespace
}  // namespace pondero

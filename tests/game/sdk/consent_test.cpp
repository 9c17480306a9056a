/*
 * Follows a player's consent from the stored strings to the analytics, attribution, social and ad
 * services. Two tests call the readers directly; the others launch the game in a region, press the
 * buttons of the consent form and look at what each service was told. ChangeTo gives a later
 * answer through the settings screen, so a test can go from refusal to consent and back. Ads wait
 * until the consent question is settled, and timed retries settle it after a failed start.
 */
#include "engine/scene/application.h"
#include "engine/storage/settings.h"
#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"
#include "game/sdk/attribution/adjust_adapter.h"
#include "game/sdk/consent/gpp_us_privacy.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_social_sdk.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr auto kEea = R"({"consent": {"region": "eea"}})";

class ConsentTest : public SdkTest {
 protected:
  static platform::LocalSocialSdk& Social() {
    // The cast is to a reference, so it throws if another implementation is wired.
    return dynamic_cast<platform::LocalSocialSdk&>(Seam<platform::ISocialSdk>());
  }

  // Through the settings screen's button.
  void ChangeTo(std::string_view answer) {
    // The scene is built on first use and then kept, so several changes in one test share one
    // button.
    if (!FindScene("Settings")) BuildSettings();
    Press("privacy");
    Press(answer);
    Advance(1);
  }

  void BuildSettings() {
    Build(R"(
name: Settings
Canvas:
/privacy:
  Rect: {size: [400, 100]}
  Button:
  PrivacySettingsButton:
  /label: {Label: })");
  }
};

TEST(GppUsPrivacyTest, FindsAnOptOutOrGivesNoValue) {
  // The answer has three values: true for an opt-out, false for none, and empty where the text
  // gives no ground for either. Broken input must end in empty, since false would claim that the
  // player agreed. In the row with the header for 7 to 8 and a single section, ids can't make up
  // for the missing one.
  const struct {
    std::string gpp, ids;
    std::optional<bool> optOut;
  } cases[] = {
      {"DBABL~BVVq", "", false},
      {"DBABL~BVVp.QA", "", true},       // only targeted advertising
      {"DBABL~BVVA", "", std::nullopt},  // nothing applies
      {"DBABrw~BVVq~BVk", "", true},     // the range 7 to 8
      {"DBABrw~BVVq", "7", std::nullopt},
      {"DBACNM~CPXx~BVVV", "", true},  // 2, which has no layout, and 8
      {"DBABM~BVVV", "", std::nullopt},
      {"!~BVVV~x", "7_2", true},  // the list stands in for the header
      {"!~BVVV", "seven", std::nullopt},
      {"DBABA~BVVV", "7", std::nullopt},                              // an unfinished code
      {"DBABrAAAAAAD~BVVV", "7", std::nullopt},                       // a range of millions
      {"DBAB" + std::string(40, 'A') + "D~BVVV", "7", std::nullopt},  // beyond any integer
      {"", "7", std::nullopt},
  };
  for (const auto& [gpp, ids, optOut] : cases) {
    EXPECT_EQ(GppUsPrivacy::TryGetOptOut(gpp, ids), optOut) << gpp;
  }
}

TEST_F(ConsentTest, EachFlagNeedsItsOwnPurposesAndVendor) {
  const auto flags = [] {
    const ConsentSnapshot consent = TarvoConsentState::Read();
    return std::array{consent.AnalyticsAllowed(), consent.AdStorageAllowed(),
                      consent.AdUserDataAllowed(), consent.AdPersonalizationAllowed(),
                      consent.AppLovinHasUserConsent().value_or(false)};
  };
  // Each digit answers for the purpose at its position, so 1, 3, 4 and 7 are granted. While it is
  // unknown whether GDPR applies, this allows nothing.
  Settings::SetString("IABTCF_PurposeConsents", "1011001");
  EXPECT_THAT(flags(), testing::Each(false));
  Settings::SetString("IABTCF_gdprApplies", "1");
  // Vendor 1301 stands in the dv part, which lists vendors that were disclosed but not agreed to,
  // and 13010 must not be taken for it.
  Settings::SetString("IABTCF_AddtlConsent", "2~13010.89~dv.1301");
  EXPECT_THAT(flags(), ElementsAre(true, false, false, false, false));
  // The 754 zeros put the 1 at position 755, Google's number in the vendor list. Now the purposes
  // count for its ad flags as well.
  Settings::SetString("IABTCF_VendorConsents", std::string(754, '0') + "1");
  Settings::SetString("IABTCF_AddtlConsent", "2~89.1301");
  EXPECT_THAT(flags(), testing::Each(true));
  // A string that ends early refuses the purposes it doesn't reach. Without 4 and 7, storage stays
  // allowed while user data and personalization do not.
  Settings::SetString("IABTCF_PurposeConsents", "101");
  EXPECT_THAT(flags(), ElementsAre(true, true, false, false, true));
  // Where GDPR does not apply, the strings are no longer asked.
  Settings::SetInt("IABTCF_gdprApplies", 0);
  EXPECT_THAT(flags(), testing::Each(true));
}

TEST_F(ConsentTest, WhereNoneIsRequiredNothingIsAskedOrOffered) {
  // The screen is built before the launch, so the button exists and has to be hidden once the
  // outcome is known.
  BuildSettings();
  Launch("{}", 3);
  EXPECT_TRUE(Logged("outcome=previous_consent ump=NotRequired"));
  EXPECT_FALSE(IsShown("privacy"));
  EXPECT_EQ(Mediation().hasUserConsent, true);
}

TEST_F(ConsentTest, RefusedThenGivenThenWithdrawnReachesEverySdk) {
  Wire<platform::IAnalytics, platform::LocalAnalytics>();
  // Declared before listener, so it is destroyed after it and the callback has a list to write to.
  std::vector<std::string> recorded;
  const Owner listener;
  listener.On(platform::LocalAnalytics::onEventRecorded,
              [&](const std::string& name, const Json&) { recorded.push_back(name); });
  Launch(kEea, 1);
  Press("refuseAll");
  Advance(12);
  EXPECT_THAT(recorded, IsEmpty());
  EXPECT_EQ(Mediation().hasUserConsent, false);
  EXPECT_FALSE(Social().IsInitialized());
  EXPECT_EQ(Await(AdjustAdapter::GetVendorIdAsync()), std::nullopt);
  EXPECT_TRUE(Logged("eea=1 google_dma.ad_personalization=0 google_dma.ad_user_data=0"));

  ChangeTo("acceptAll");
  // The event held back by the refusal arrives after consent. It stays the only one, as c_late is
  // sent after the withdrawal.
  EXPECT_THAT(recorded, ElementsAre("c_deviceModel"));
  EXPECT_EQ(Mediation().hasUserConsent, true);
  EXPECT_TRUE(Social().logsAppEvents);
  EXPECT_NE(Await(AdjustAdapter::GetVendorIdAsync()), std::nullopt);
  EXPECT_TRUE(Logged("eea=1 google_dma.ad_personalization=1 google_dma.ad_user_data=1"));

  ChangeTo("refuseAll");
  FirebaseEventManager::SendEvent("c_late");
  EXPECT_THAT(recorded, SizeIs(1));
  EXPECT_EQ(Mediation().hasUserConsent, false);
  EXPECT_FALSE(Social().collectsAdvertiserId);
}

TEST_F(ConsentTest, DoNotSellRetiresTheOldAnswerAndRebuildsTheBackfillBanner) {
  Settings::SetInt(TarvoGdprManager::LEGACY_DO_NOT_SELL_KEY, 1);
  MyAdManager::ShowBanner();
  // The first network has no banner here, so the backfill's is the one on screen when the answer
  // changes.
  Launch(R"({"consent": {"region": "us"}, "ads": {"first": {"fill": {"banner": false}}}})", 1);
  // The answer stored under the old key holds until the player gives a new one, which then removes
  // the key.
  EXPECT_TRUE(TarvoGdprManager::IsDoNotSell());
  Press("allowSale");
  Advance(3);
  EXPECT_FALSE(Settings::Has(TarvoGdprManager::LEGACY_DO_NOT_SELL_KEY));
  EXPECT_FALSE(Mediation().isDoNotSell);

  // The launch has already logged a banner view, so the log is emptied to count the changes alone.
  ClearLog();
  ChangeTo("doNotSell");
  // Repeating the same answer is no change: one log line and one new banner view for two presses.
  ChangeTo("doNotSell");
  EXPECT_EQ(LogCount("Do Not Sell changed"), 1);
  EXPECT_TRUE(Mediation().isDoNotSell);
  EXPECT_THAT(Social().processing.options, ElementsAre("LDU"));
  EXPECT_THAT(Social().adProcessing.options, ElementsAre("LDU"));
  EXPECT_TRUE(Logged("Attribution: sharing=false"));
  EXPECT_EQ(LogCount("Banner view created."), 1);
  EXPECT_TRUE(Logged("rdp=1"));
  EXPECT_TRUE(IsShown("backfill-banner"));
}

TEST_F(ConsentTest, AnOfflineStartAsksOnceOnlineAndOnlyThenStartsAds) {
  MyAdManager::ShowBanner();
  Launch(R"({"consent": {"region": "eea"}, "device": {"online": false}})", 400);
  EXPECT_TRUE(Logged("outcome=update_error"));
  // Even after 400 seconds offline no ad is served, and the reason given is the open consent
  // question.
  EXPECT_FALSE(TarvoAdService::ShowInterstitialAsync().Result());
  EXPECT_EQ(Qa().blockReason, "waiting_for_consent");

  // The new configuration no longer says offline, so the next retry can reach the form.
  LoadConfigText(kEea);
  Advance(30);
  Press("analyticsOnly");
  Advance(70);
  EXPECT_EQ(LogCount("Consent flow retry: started"), 1);
  // The wish for a banner from before the launch is still met after this long wait.
  EXPECT_TRUE(IsShown("first-banner"));
}

TEST_F(ConsentTest, RetriesTenTimesAndThenOnlyWhenThePlayerComesBack) {
  Launch(R"({"consent": {"start": "fail"}})", 400);
  EXPECT_EQ(LogCount("outcome=retry_update_error"), 10);
  // Two returns bring one more attempt, 11 and not 12: the second comes 29 seconds after the first
  // and starts none.
  for (int visit = 0; visit < 2; ++visit) {
    Application::SetFocus(false);
    Application::SetFocus(true);
    Advance(29);
  }
  EXPECT_EQ(LogCount("outcome=retry_update_error"), 11);
}

}  // namespace
}  // namespace pondero

/*
 * Checks the path of a remote value from fetch to typed setting: defaults, settings and overrides,
 * conversion, JSON records with range correction, and the timing of the first fetch. SetRemote
 * starts the service on first use and afterwards only fetches again, so tests about values need no
 * setup. Tests about timing call Bind, set failures or latency on the returned FlakyRemoteConfig,
 * and then start the service themselves. Time is simulated, so gaps of minutes are exact.
 */
#include "engine/base/app_config.h"
#include "game/config/records/booster_configs.h"
#include "game/config/records/economy_configs.h"
#include "game/config/records/iap_pack_configs.h"
#include "game/config/records/social_media_configs.h"
#include "game/config/sdk/remote_config_data.h"
#include "platform/app_services.h"
#include "platform/device.h"
#include "tests/game/config/remote_values.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;
using Manager = FirebaseRemoteConfigManager;
using Service = TarvoFirebaseService;

// Notes the second of each attempt before the delay and the failure, so failed fetches are listed
// too. With failures at 3, three fetches throw and the fourth goes through to the local values.
struct FlakyRemoteConfig : platform::LocalRemoteConfig {
  Task<> FetchAsync(TimeSpan cacheExpiration) override {
    fetchSeconds.push_back(std::lround(Time::Real()));
    co_await DelayRealtime(latency);
    if (failures-- > 0) throw IoError("no route");
    co_await LocalRemoteConfig::FetchAsync(cacheExpiration);
  }

  int failures = 0;
  double latency = 0;
  std::vector<long> fetchSeconds;
};

class RemoteConfigTest : public EngineTest {
 protected:
  static FlakyRemoteConfig& Bind() {
    Manager::BindToTarvoFirebase();
    return Wire<platform::IRemoteConfig, FlakyRemoteConfig>();
  }
};

TEST_F(RemoteConfigTest, AValueThatDoesNotConvertGivesTheDefault) {
  // 3000000000 does not fit a 32-bit int and 2.5 is not whole, so both give the default 5. Five
  // texts are tried but four warnings expected, so one of them falls back silently.
  for (const char* text : {"lots", "3000000000", "2.5", " ", ""}) {
    SetRemote("zibbo_token_count", text);
    EXPECT_EQ(FRCController::ZibboTokenCount.Value(), 5) << text;
  }
  EXPECT_EQ(LogCount("Failed to get Remote Config value for key 'zibbo_token_count'"), 4);
  SetRemote("immersive_ads_active", "maybe");
  EXPECT_TRUE(FRCController::IsImmersiveAdsActive.Value());
  // A piece that is not a number becomes 0 instead of being dropped, so the entries after it keep
  // their positions.
  SetRemote("rate_level_index", "2, 9,,x");
  EXPECT_THAT(FRCExtensions::ParseToIntList(FRCController::RateUsLevels), ElementsAre(2, 9, 0, 0));
}

TEST_F(RemoteConfigTest, SettingsSupplyValuesAndTheSdkTableIsRegistered) {
  LoadConfigText(R"({"remote": {"values": {"zibbo_token_count": 3, "test_int": 4,
                                           "ad_revenue_event_config": {"max": false}}}})");
  // The default holds until the service runs. The SetRemote below starts it, which brings in the 3
  // from settings, and its own 6 for test_int wins over the 4 given there.
  EXPECT_EQ(FRCController::ZibboTokenCount.Value(), 5);
  SetRemote("test_int", "6");
  EXPECT_EQ(FRCController::ZibboTokenCount.Value(), 3);
  const Json values = RemoteConfigData::GetAllParameters();
  EXPECT_EQ(values.Size(), 16U);
  EXPECT_EQ(values["test_int"].AsInt(), 6);
  // The setting names only max; the other two members are filled in from the default.
  EXPECT_EQ(values["ad_revenue_event_config"].Dump(),
            R"({"admob":true,"admobBackfill":true,"max":false})");
  EXPECT_EQ(Seam<platform::IRemoteConfig>().GetValue("rc_nefta_config_json").text,
            R"({"is_active":true,"is_optimization_enabled":true})");

  EXPECT_EQ(RemoteConfigData::TestIntValue.ToString(), "6");
  EXPECT_EQ(RemoteConfigData::TestBoolValue.ToString(), "False");
  EXPECT_EQ(RemoteConfigData::TestStringValue.ToString(), "test default from local");
  EXPECT_EQ(RemoteConfigData::AdRevenueEventConfig.ToString(),
            R"({"admob":true,"admobBackfill":true,"max":false})");
}

TEST_F(RemoteConfigTest, BadJsonGivesTheDefaultsWithOneWarning) {
  // One bad member rejects the whole record: rewarded_bulb is a valid 1 in the third text, but 900
  // is still expected. The last text nests 1,048,576 arrays, which the parser has to refuse
  // without exhausting the stack. Config is read twice for one warning, so a failed parse must not
  // be repeated on each read.
  for (const std::string& text :
       std::vector<std::string>{"{", "[1]", R"({"rewarded_bulb":1,"initial_bulb":"x"})",
                                R"({"initial_bulb":1e99})", std::string(1 << 20, '[')}) {
    ClearLog();
    SetRemote("economy_config_v2", text);
    EXPECT_EQ(EconomyConfigs::Config().initialBulb, 500);
    EXPECT_EQ(EconomyConfigs::Config().rewardedBulb, 900);
    EXPECT_EQ(LogCount("Failed to parse EconomyConfigs JSON, using default values."), 1);
  }
  // A text of more than a megabyte is accepted when it is well formed, so length alone is no
  // reason to reject.
  SetRemote("economy_config_v2",
            R"({"initial_bulb":7,"pad":")" + std::string(1 << 20, 'x') + "\"}");
  EXPECT_EQ(EconomyConfigs::Config().initialBulb, 7);
}

TEST_F(RemoteConfigTest, RecordsCorrectWhatIsOutOfRange) {
  const auto economy =
      EconomyConfigs::Parse(R"({"initial_bulb":-1,"level_end_reward_multiplier":1})");
  EXPECT_EQ(ToJsonText(economy), ToJsonText(EconomyConfig{}));

  const auto packs =
      IAPPackConfigs::Parse(R"({"fpo2_bulb":1,"pack13_super_hint":0,"pack1_bulb":2})");
  // The 0 is raised to 1, while 1 and 2 are kept as given.
  EXPECT_THAT((std::array{packs.packFpo2Bulb, packs.pack13SuperHint, packs.pack1Bulb}),
              ElementsAre(1, 1, 2));

  const auto boosters = BoosterConfigs::Parse(
      R"({"new_player_gift":4,"hint_new_player_gift":0,"skip_unlock_level":-3,"pack_size":null})");
  // A booster's own value wins even when it is 0; Skip has none and takes the general 4. The level
  // -3 is raised to 1, and null counts as absent, which leaves the default pack size of 3.
  EXPECT_EQ(boosters.NewPlayerGiftFor(BoosterType::Hint), 0);
  EXPECT_EQ(boosters.NewPlayerGiftFor(BoosterType::Skip), 4);
  EXPECT_EQ(boosters.skipUnlockLevel, 1);
  EXPECT_EQ(boosters.packSize, 3);

  const auto social = SocialMediaConfigs::Parse(
      R"({"youtube_web_url":"HTTPS://a.example","tiktok_web_url":"http://b.example","tiktok_intent":"b"})");
  // The scheme is compared without regard to case, and a missing intent falls back to the web
  // address. An address that is not https is cleared, and the intent given beside it goes too.
  EXPECT_EQ(social.youtube.intentUrl, "HTTPS://a.example");
  EXPECT_EQ(social.tiktok.webUrl + social.tiktok.intentUrl, "");
}

TEST_F(RemoteConfigTest, AFailedFirstFetchIsRepeatedWithGrowingGapsWhileOnline) {
  struct Commuter : platform::IDevice {
    bool IsNetworkReachable() const override { return Time::Real() < 80 || Time::Real() > 102; }
  };
  Wire<platform::IDevice, Commuter>();
  FlakyRemoteConfig& suite = Bind();
  // Fetches at 0, 30 and 105 fail and the one at 225 succeeds. The gap doubles from 30 to 60,
  // which would be second 90, but the device is offline until 102, so that attempt slips to 105.
  // The next gap of 120 leads to 225, and no fetch follows the success.
  suite.failures = 3;
  EXPECT_TRUE(Await(Service::InitializeAsync()));
  EXPECT_TRUE(Manager::IsFirebaseInitialized());
  EXPECT_FALSE(Manager::IsInitialized());

  Advance(540);
  EXPECT_TRUE(Manager::IsInitialized());
  EXPECT_THAT(suite.fetchSeconds, ElementsAre(0, 30, 105, 225));
}

TEST_F(RemoteConfigTest, OnlyTheFirstRunWaitsForASlowFetch) {
  Bind().latency = 8;
  std::string order;
  Manager::OnInitialized().Event::Subscribe([&] { order += "values "; });
  Manager::OnFirebaseInitialized().Event::Subscribe([&] { order += "result"; });
  const Task<bool> start = Service::InitializeAsync();
  const Task<> firstFetch = Manager::WaitForFirstFetchAsync();
  // The fetch takes 8 seconds and the limits are in milliseconds. The first wait gives up at 5.1
  // seconds, when firstFetch has ended by its own limit although the start is still running. The
  // second wait could last until 10.1 and so sees the fetch finish.
  EXPECT_FALSE(Await(Service::WaitForFirstRemoteConfigAsync(5100)));
  EXPECT_TRUE(firstFetch.IsDone() && !start.IsDone());
  EXPECT_TRUE(Await(Service::WaitForFirstRemoteConfigAsync(5000)));
  EXPECT_EQ(order, "values result");

  Restart();
  // Result is read without running a frame, so on a later run the task must already be complete
  // when it is returned.
  EXPECT_TRUE(Service::WaitForFirstRemoteConfigAsync(5000).Result());
}

TEST_F(RemoteConfigTest, AStartThatFailsIsReportedAndCanBeTriedAgain) {
  struct Broken : platform::IAppServices {
    Task<platform::DependencyStatus> CheckAndFixDependenciesAsync() override {
      co_return platform::DependencyStatus::Missing;
    }
  };
  Bind();
  std::vector<std::string> failures;
  Service::OnInitializationFailed().Subscribe(
      [&](const std::string& why) { failures.push_back(why); });
  Wire<platform::IAppServices, Broken>();
  EXPECT_FALSE(Await(Service::InitializeAsync()));
  EXPECT_FALSE(Manager::IsSafeToRead());

  Wire<platform::IAppServices>(nullptr);
  // A blank key counts as empty. It makes this start report failure even though the service counts
  // as initialized afterwards. The failed fetch below adds no third message to the list.
  Service::AdditionalParameters().Set(" ", 1);
  EXPECT_FALSE(Await(Service::InitializeAsync()));
  EXPECT_TRUE(Service::IsInitialized());
  EXPECT_FALSE(Await(Service::FetchRemoteConfigAsync()));
  EXPECT_THAT(failures, ElementsAre(testing::EndsWith("dependencies: Missing"),
                                    testing::EndsWith("has an empty key.")));
}

}  // namespace
}  // namespace pondero

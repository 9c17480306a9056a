/*
 * Runs the game against a local backend with a real database and checks deletion of the player's
 * data, what the log gives away and which ad revenue is reported. Deletion has two stages: the
 * backend takes the request and the settings are cleared down to a pending mark, then
 * WipeIfPending finishes the work on the files and takes the mark away last. The database lies
 * outside the game's folder, so Stored can look into it after the wipe.
 */
#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/storage/data_folder_lock.h"
#include "engine/storage/database.h"
#include "engine/storage/settings.h"
#include "game/backend/rest/addresses.h"
#include "game/sdk/ads/analytics/ad_analytics_collector.h"
#include "game/sdk/ads/my_ad_manager.h"
#include "game/sdk/privacy/local_data_wiper.h"
#include "game/sdk/privacy/tarvo_privacy.h"
#include "platform/services/backend/local_backend.h"
#include "tests/game/sdk/sdk_test.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Puts a real server behind the interface the game asks for, which needs nothing but the address.
// The server lives as long as this object.
struct Backend : backend::ILocalBackend {
  explicit Backend(const fs::path& file) : server(file) {}
  std::string Address() override { return server.Address(); }

  platform::services::LocalBackend server;
};

// The backend keeps its data beside the game's folder, as a real one would not be wiped with it.
class SdkBackendTest : public SdkTest {
 protected:
  // The folder is claimed before a test puts files into it.
  // AFolderThatHeldOtherFilesLosesOnlyTheGames covers the other order.
  SdkBackendTest() { const DataFolderLock claim(DataRoot()); }
  ~SdkBackendTest() override {
    // Restart comes before the removal, as the server started by a test has its database in that
    // folder.
    Restart();
    fs::remove_all(outside);
  }

  void LaunchWithBackend(std::string_view config = "{}") {
    fs::create_directories(outside);
    // The backend has to be wired before Launch, and its folder has to exist before the server
    // opens the file.
    Wire<backend::ILocalBackend, Backend>(outside / "backend.db");
    Launch(config, 8);
  }

  std::vector<std::string> Stored(const char* query) const {
    std::vector<std::string> texts;
    // Opens the file anew for each query and returns the first column, so a query should select a
    // single text.
    for (const auto& row : Database(outside / "backend.db").Run(query)) {
      texts.push_back(row.Text(0));
    }
    return texts;
  }

  static std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(DataRoot())) {
      // Turning a path into a std::string without a call works where paths are made of char, as on
      // Linux and macOS, but not on Windows. The order of entries is unspecified, so callers
      // compare without order.
      names.push_back(entry.path().filename());
    }
    return names;
  }

  const fs::path outside = DataRoot().string() + "-outside";
};

TEST_F(SdkBackendTest, DeletingMyDataEndsInAFreshGame) {
  LaunchWithBackend();
  const std::string oldUser = TarvoPrivacy::UserId().value();
  ASSERT_THAT(Stored("SELECT id FROM users"), ElementsAre(oldUser));
  Settings::SetString("progress", "my secret");
  Settings::Flush();
  WriteFileAtomically(outside / "keep.txt", "not the game's");
  WriteFileAtomically(DataPath("saves/slot.dat"), "mine");
  // Both links lead to the backend's folder. A wipe that followed them would take keep.txt along,
  // so they must be removed as links.
  fs::create_directory_symlink(outside, DataPath("saves/link"));
  fs::create_directory_symlink(outside, DataPath("link"));

  int hookCalls = 0;
  // The hook takes 99 seconds and the deletion below is given 16, so it has to go on without
  // waiting for the hook to end.
  TarvoPrivacy::GetHooks().DeleteGameDataAsync = [&] { return ++hookCalls, DelayRealtime(99); };
  const Task<bool> first = TarvoPrivacy::DeleteMyDataAsync();
  // The second request joins the one under way, which is why the hook has run once.
  EXPECT_TRUE(Await(TarvoPrivacy::DeleteMyDataAsync(), 16));
  EXPECT_EQ(hookCalls, 1);
  EXPECT_THAT(Stored("SELECT id FROM users"), IsEmpty());
  EXPECT_THAT(Settings::Keys(), ElementsAre(LocalDataWiper::PendingKey));
  EXPECT_TRUE(FileExists(outside / "keep.txt"));

  // What the game still writes after the deletion must not survive either.
  Settings::SetInt("written on the way out", 1);
  Settings::Flush();
  Relaunch();
  EXPECT_THAT(Files(), UnorderedElementsAre(".own", "settings.db", "settings.db.good",
                                            "settings.db-journal"));
  for (const std::string& name : Files()) {
    // The raw bytes are searched, since SQLite can leave deleted text in unused pages and in its
    // journal.
    EXPECT_THAT(ReadFile(DataPath(name)), testing::Not(testing::HasSubstr("my secret")));
  }
  // The mark is still there after the relaunch, so the wipe runs once more; the next call finds
  // nothing pending.
  EXPECT_TRUE(LocalDataWiper::WipeIfPending(DataRoot()));
  EXPECT_THAT(Settings::Keys(), IsEmpty());
  Random::Seed(2);
  LaunchWithBackend();
  EXPECT_FALSE(LocalDataWiper::WipeIfPending(DataRoot()));
  EXPECT_THAT(Stored("SELECT id FROM users"), ElementsAre(testing::Ne(oldUser)));
}

TEST_F(SdkBackendTest, NothingIsDeletedUnlessTheBackendTakesTheRequest) {
  // This is the plain Launch without a wired backend, so the request can't be delivered. The
  // answer is false and the settings keep their keys.
  Launch("{}", 3);
  const std::vector<std::string> keys = Settings::Keys();
  EXPECT_FALSE(Await(TarvoPrivacy::DeleteMyDataAsync()));
  EXPECT_EQ(Settings::Keys(), keys);
}

TEST_F(SdkBackendTest, TheMarkOutlastsTheFiles) {
  TarvoLogger::SetLevel(TarvoLogger::LogLevel::Info);
  LocalDataWiper::MarkPending();
  // Three outcomes are told apart: empty means the log line never came, false that the mark was
  // already gone. If the mark went before the files, a crash in between would leave them behind
  // for good.
  std::optional<bool> markedOnceFilesWereGone;
  const Log::Listener watcher([&](LogLevel, std::string_view line) {
    if (line.ends_with("local data wiped")) {
      markedOnceFilesWereGone = Settings::Has(LocalDataWiper::PendingKey);
    }
  });
  LocalDataWiper::WipeIfPending(DataRoot());
  EXPECT_EQ(markedOnceFilesWereGone, true);
}

TEST_F(SdkBackendTest, AFolderThatHeldOtherFilesLosesOnlyTheGames) {
  // Some of these names come close to the game's, such as user.dat.backup, so a loose pattern
  // would be caught. The second list has the game's names with the endings of temporary, damaged
  // and older copies.
  const std::array others{"thesis.txt", "downloads/film.mkv", "user.dat.backup", "MySaveData.dat"};
  const std::array ours{"tokenData.dat",        "tokenData.dat.part-a1B2c3", "backupUser.dat",
                        "settings.db.damaged",  "analytics.jsonl.1",         "Countdown_eggs.bkp",
                        "level-cache/a/art.svg"};
  for (const char* name : others) WriteFileAtomically(outside / name, "years of work");
  // The other files are there before the folder is claimed, which is what makes it a shared one.
  const DataFolderLock lock(outside);
  for (const char* name : ours) WriteFileAtomically(outside / name, "about the player");

  LocalDataWiper::Wipe(outside);
  for (const char* name : others) EXPECT_TRUE(FileExists(outside / name)) << name;
  for (const char* name : ours) EXPECT_FALSE(FileExists(outside / name)) << name;
}

TEST_F(SdkBackendTest, TheMostTalkativeStartLogsNoToken) {
  LaunchWithBackend(R"({"device": {"developmentBuild": true}})");
  // Without this line in the log the two checks below would pass even if no sign-in had taken
  // place.
  ASSERT_TRUE(Logged("tokens are granted"));
  // Every signed token begins so: it is '{"' in base64.
  EXPECT_FALSE(Logged("eyJ"));
  EXPECT_FALSE(Logged(TarvoConfig::Instance().AdjustAppToken));
}

constexpr auto kEventQuery = "SELECT value FROM documents WHERE kind = 'event'";

TEST_F(SdkBackendTest, RevenueIsReportedOnlyForAPlayerWhoCameByAnOffer) {
  Remote("ad_revenue_event_config", R"({"admob": false})");
  LaunchWithBackend(
      R"({"attribution": {"clickLabel": "cvle-0f8fad5b-d9cb-469f-a165-70867728950e"}})");
  AdAnalyticsCollector::OnLoadAttempt("max", "first-rewarded");
  const auto shownId = AdAnalyticsCollector::GetRequestId("max", "first-rewarded");
  // Freezing ties the current request id to the ad about to be shown. The load attempt that
  // follows starts a new id, and the report still has to carry the frozen one.
  AdAnalyticsCollector::FreezeImpressionRequestId("max", "first-rewarded");
  AdAnalyticsCollector::OnLoadAttempt("max", "first-rewarded");
  Await(MyAdManager::ShowRewardedAdAsync("test"));
  // The remote record turns reporting off for admob alone, so the same call is stored for
  // admobbackfill only.
  for (const char* mediation : {"admob", "admobbackfill"}) {
    AdAnalyticsCollector::LogAdMobAdRevenue(std::nullopt, {1'500'000}, "banner", mediation, "unit",
                                            std::nullopt);
  }
  Advance(1);
  // Without the offer id the next ad still pays its reward but reports nothing. That leaves two
  // events: the first rewarded ad and the backfill's banner.
  Settings::Delete("Adj_OfferId_Info");
  EXPECT_EQ(Await(MyAdManager::ShowRewardedAdAsync("test")),
            MyAdManager::RewardedAdResult::Rewarded);

  const std::vector<std::string> stored = Stored(kEventQuery);
  ASSERT_EQ(stored.size(), 2U);
  const Json first = Json::Parse(stored[0]), second = Json::Parse(stored[1]);
  EXPECT_EQ(first["index"].Text(), "ad-revenue-cvle");
  EXPECT_EQ(first["event"]["adType"].Text(), "rewarded");
  EXPECT_EQ(first["event"]["offerId"].Text(), "0f8fad5b-d9cb-469f-a165-70867728950e");
  EXPECT_EQ(first["event"]["requestId"].Text(), shownId);
  EXPECT_EQ(first["event"]["acquisition_network"].Text(), "Organic");
  EXPECT_FALSE(first["event"].Has("acquisition_campaign"));
  EXPECT_EQ(second["event"]["mediation"].Text(), "admobbackfill");
  // The amount was given in millionths, so 1'500'000 becomes 1.5. No currency was named in the
  // call, and USD is stored.
  EXPECT_EQ(second["event"]["revenue"].AsDouble(), 1.5);
  EXPECT_EQ(second["event"]["currency"].Text(), "USD");
}

}  // namespace
}  // namespace pondero

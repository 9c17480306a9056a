/*
 * Drives the fetching of game levels from a content server into the on-disk level cache, with both
 * sound and hostile replies. A test queues HTTP replies on a scripted server, connects so that the
 * catalog is read, looks up the level's scene reference from that catalog, then starts the
 * download and waits for it. Replies are used up in the order they were queued, so the catalog's
 * reply must come before a bundle's. Restart begins a new run over the same data folder, which is
 * how the tests tell what was kept on disk from what was held in memory. The last two tests use a
 * real local content server and cover which levels make up the main series.
 */
#include <sys/stat.h>

#include <numeric>
#include <thread>

#include "engine/base/crypto.h"
#include "engine/base/encoding.h"
#include "engine/base/files.h"
#include "engine/base/global.h"
#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "game/core/localization/localization.h"
#include "game/core/ui/task_overlay_controller.h"
#include "game/core/ui/ui_host.h"
#include "game/level/download/dependency_download_manager.h"
#include "game/level/download/remote_content.h"
#include "game/level/download/remote_level_download_manager.h"
#include "game/level/level_manager.h"
#include "game/level/level_seams.h"
#include "game/level/progress/main_level_supplier.h"
#include "platform/services/content_server.h"
#include "tests/support/engine_test.h"
#include "tests/support/raw_server.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;
using Downloads = AddressablesDependencyDownloadManager;
using testing::ElementsAre;

constexpr int kLevel = 77;
const FileSet kFiles{{"scene.yaml", "/apple:"}, {"more/art.svg", "<svg/>"}};

// The hash does double duty: it is what the received bytes are checked against, and it names the
// level's folder in the cache. A changed bundle therefore gets a new folder.
LevelBundle EntryFor(const std::string& bytes) { return {std::ssize(bytes), ToHex(Sha256(bytes))}; }

class LevelDownloadTest : public EngineTest {
 protected:
  // Starts a run in which the catalog lists these bytes as the level.
  void Connect(const std::string& bytes) {
    server.Reply(200, ToJsonText(LevelCatalog{{{kLevel, EntryFor(bytes)}}}));
    Await(Global<RemoteContent>().ConnectAsync(server.Address()));
  }

  // Built afresh from the catalog at each call, so after a reconnect it refers to the version now
  // listed, not to one looked up earlier.
  static SceneReference Scene() {
    LevelSceneSet scenes;
    Global<RemoteContent>().AddLevelsTo(scenes);
    return scenes.GetSceneReference(kLevel);
  }

  // True also when there is no download to wait for, as when the level is already cached. A test
  // that must prove a fetch took place has to look at the server's request lines or the received
  // bytes as well.
  bool Download() {
    Downloads::DownloadLevel(Scene());
    const auto download = Downloads::GetDownloadInfo(Scene());
    return !download || Await(Downloads::WaitAsync(download, [this](float p) { progress = p; }));
  }

  static std::set<std::string> Cached() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(DataPath("level-cache")))
      names.insert(entry.path().filename());
    return names;
  }

  // Content-Length states the whole bundle however little of the body follows, so a small
  // `bodyBytes` makes a transfer that is visibly incomplete.
  std::string HeadersAnd(size_t bodyBytes) const {
    return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", bundle.size(),
                       bundle.substr(0, bodyBytes));
  }

  RawServer server;
  const std::string bundle = PackBundle(kFiles);
  float progress = 0;
};

TEST_F(LevelDownloadTest, ALevelIsFetchedOnceAndThenPlaysWithoutTheServer) {
  Connect(bundle);
  server.Reply(200, bundle);
  // Download() below asks for the same level again. The request lines must still show a single GET
  // for the bundle, so the second call joins the first or finds its result.
  Downloads::DownloadLevel(Scene());
  ASSERT_TRUE(Download());
  for (const auto& [path, content] : kFiles) EXPECT_EQ(ReadFile(Scene().folder / path), content);
  EXPECT_EQ(Downloads::ReceivedBytes(), std::ssize(bundle));
  EXPECT_THAT(server.RequestLines(),
              ElementsAre("GET /catalog.json", "GET /" + EntryFor(bundle).FileName()));

  Restart();
  server.Reply(503);
  // Not awaited, and answered with a 503: the valid key and the level must both come from what the
  // earlier run left on disk.
  Global<RemoteContent>().ConnectAsync(server.Address());
  ASSERT_TRUE(Scene().RuntimeKeyIsValid());
  EXPECT_TRUE(Download());
  EXPECT_EQ(Downloads::ReceivedBytes(), 0);
}

TEST_F(LevelDownloadTest, ABadTransferLeavesNothingBehindAndTheNextTrySucceeds) {
  Connect(bundle);
  std::string tampered = bundle;
  tampered[4] ^= 1;  // In the gzip header's date, so that only the hash can tell.
  // The four replies match the four fault names in the loop below, in order. The last has the
  // right bytes under a 404, so the status must count as well as the content.
  server.ReplyRaw(HeadersAnd(10));
  server.Reply(200, tampered);
  server.Reply(200, bundle + "more");
  server.Reply(404, bundle);
  for (const char* fault : {"cut off", "wrong hash", "too long", "not found"}) {
    EXPECT_FALSE(Download()) << fault;
    EXPECT_THAT(Cached(), ElementsAre("catalog.json")) << fault;
  }
  EXPECT_EQ(LogCount("The download of level levels/077 failed"), 4);
  // No reconnect is needed: a failed download does not bar another try in the same run.
  server.Reply(200, bundle);
  EXPECT_TRUE(Download());
}

TEST_F(LevelDownloadTest, AStalledWaitGivesUpButTheDownloadGoesOn) {
  Connect(bundle);
  // The wait below must see 10 s go by while the transfer is still open.
  Global<RemoteContent>().holdsDrivenClock = false;
  const size_t half = bundle.size() / 2;
  server.Stall(HeadersAnd(half));
  Downloads::DownloadLevel(Scene());
  // The bytes cross a real socket, so each step also sleeps for a moment of real time. Waiting for
  // exactly half ensures that nothing new arrives once the timed wait begins.
  StepUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return Downloads::ReceivedBytes() == static_cast<int64_t>(half);
  });

  EXPECT_FALSE(Download());
  EXPECT_TRUE(Logged("No new bytes for 10 s"));
  // The tolerance covers the integer division: a bundle of 301 bytes would stall at 150, a
  // progress of about 0.498.
  EXPECT_NEAR(progress, 0.5f, 0.01f);
  EXPECT_EQ(Downloads::GetDownloadInfo(Scene())->Result(), Downloads::OperationResult::InProgress);
}

// A server that is not there is a missing connection; a bundle that came damaged is a level that
// could not be fetched, which no connection would mend.
TEST_F(LevelDownloadTest, AStartWhoseDownloadFailsSaysSoAndLeavesThePlayerWhereTheyWere) {
  struct Screens : ILevelScreens {
    Task<> ShowNoInternetAsync(std::string text) override {
      told = "offline: " + text;
      return {};
    }
    Task<> ShowLevelNotFetchedAsync(std::string text) override {
      told = "not fetched: " + text;
      return {};
    }
    std::string told;
  };
  const auto screens = std::make_shared<Screens>();
  Wire<ILevelScreens>(screens);
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  Connect(bundle);
  std::string tampered = bundle;
  tampered[4] ^= 1;
  for (const auto& [reply, told] :
       {std::pair(std::string(), std::string("offline: This level could not be downloaded")),
        std::pair(tampered, std::string("not fetched: This level could not be fetched"))}) {
    if (reply.empty()) {
      server.Reply(503);
    } else {
      server.Reply(200, reply);
    }
    // Otherwise the second case could be judged by the text left from the first.
    screens->told.clear();
    EXPECT_FALSE(Await(LevelManager::StartLevelAsync(87, 1, Scene(), "main_77")));
    EXPECT_THAT(screens->told, testing::StartsWith(told));
    EXPECT_EQ(LevelManager::CurrentLevelNo(), 0);
    Advance(1);
    EXPECT_FALSE(FindComponent<TaskOverlayController>());
  }
}

// A cached level that is no longer as it came would fail at every start: it is fetched again.
TEST_F(LevelDownloadTest, ACachedLevelThatIsNotAsItCameIsFetchedAgain) {
  const fs::path elsewhere = DataPath("elsewhere");
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> damages = {
      {"a scene cut short",
       [](const fs::path& level) { fs::resize_file(level / "scene.yaml", 3); }},
      {"a scene that links out",
       [&](const fs::path& level) {
         // The link leads to an identical copy, so reading the scene would show nothing amiss; the
         // link itself has to be noticed.
         fs::copy_file(level / "scene.yaml", elsewhere);
         fs::remove(level / "scene.yaml");
         fs::create_symlink(elsewhere, level / "scene.yaml");
       }},
      {"a pipe for art",
       [](const fs::path& level) {
         fs::remove(level / "more/art.svg");
         // Opening a pipe for reading blocks until something opens it for writing, so a check that
         // read the file before looking at its type would hang here.
         mkfifo((level / "more/art.svg").c_str(), 0600);
       }},
      {"a folder that links out",
       [&](const fs::path& level) {
         fs::rename(level / "more", elsewhere);
         fs::create_directory_symlink(elsewhere, level / "more");
       }},
      {"a scene gone", [](const fs::path& level) { fs::remove(level / "scene.yaml"); }},
  };
  for (const auto& [name, damage] : damages) {
    Restart();
    Connect(bundle);
    server.Reply(200, bundle);
    ASSERT_TRUE(Download()) << name;
    // Done before the restart, so it is the new run that has to discover the damage.
    damage(Scene().folder);
    Restart();
    Connect(bundle);
    server.Reply(200, bundle);
    EXPECT_TRUE(Download()) << name;
    for (const auto& [path, content] : kFiles) {
      // symlink_status does not follow a link at the end of the path, so a scene that is still a
      // link fails here even if its content reads correctly.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Scene().folder / path))) << name;
      EXPECT_EQ(ReadFile(Scene().folder / path), content) << name;
    }
    EXPECT_EQ(server.RequestLines().back(), "GET /" + EntryFor(bundle).FileName()) << name;
    // The next case may need this path free: copy_file refuses an existing target, and a folder
    // cannot be renamed onto a file.
    fs::remove_all(elsewhere);
  }
  // One that came whole is not fetched again.
  Restart();
  // No bundle reply is queued this time, and the last request must be the one for the catalog.
  Connect(bundle);
  EXPECT_TRUE(Download());
  EXPECT_EQ(server.RequestLines().back(), "GET /catalog.json");
}

// Nor does a link in the cache's place lead the game to write or remove files elsewhere.
TEST_F(LevelDownloadTest, TheCacheIsAFolderOfTheGamesOwn) {
  const fs::path elsewhere = DataPath("elsewhere");
  WriteFileAtomically(elsewhere / "thesis.txt", "years of work");
  // Placed before connecting, because connecting already writes catalog.json into the cache.
  fs::create_directory_symlink(elsewhere, DataPath("level-cache"));
  Connect(bundle);
  server.Reply(200, bundle);
  EXPECT_TRUE(Download());
  EXPECT_FALSE(fs::is_symlink(DataPath("level-cache")));
  EXPECT_THAT(Cached(), ElementsAre("catalog.json", EntryFor(bundle).sha256));
  std::vector<fs::path> left(fs::directory_iterator(elsewhere), {});
  EXPECT_THAT(left, ElementsAre(elsewhere / "thesis.txt"));
  EXPECT_TRUE(Logged("level cache was no folder of the game's"));
}

TEST_F(LevelDownloadTest, NoNameInABundleLeadsOutOfItsFolder) {
  const std::string outside = DataPath("escaped");
  // From a folder `level-cache/<hash>`, two steps up reach the data folder, so the first name
  // would land on `outside`; the second goes down one and up three to the same place. The last is
  // given its length because a plain literal would end at the zero byte.
  for (const std::string& name : std::vector<std::string>{"../../escaped",
                                                          "a/../../../escaped",
                                                          outside,
                                                          "..\\escaped",
                                                          "",
                                                          "a//b",
                                                          {"a\0b", 3}}) {
    FileSet files = kFiles;
    files[name] = "x";
    // Size and hash are taken from the hostile bundle itself, so those checks pass and the refusal
    // has to come from the name.
    const std::string hostile = PackBundle(files);
    Connect(hostile);
    server.Reply(200, hostile);
    EXPECT_FALSE(Download()) << name;
    EXPECT_FALSE(fs::exists(outside)) << name;
    EXPECT_THAT(Cached(), ElementsAre("catalog.json")) << name;
  }
}

TEST_F(LevelDownloadTest, AnUnsoundCatalogIsIgnoredAndAskedForAgain) {
  // Well-formed JSON, but the hash is a path. Since the hash names a cache folder, it must be
  // rejected before it is used as one.
  server.Reply(200, R"({"levels": {"77": {"size": 5, "sha256": "../../escaped"}}})");
  server.Reply(200, "{}");
  server.Reply(200, "<html>");
  Connect(bundle);
  EXPECT_EQ(LogCount("The level catalog could not be fetched"), 3);
  EXPECT_EQ(Scene().folder.filename(), EntryFor(bundle).sha256);
}

TEST_F(LevelDownloadTest, ANewVersionReplacesTheCachedOne) {
  const std::string newer = PackBundle({{"scene.yaml", "/pear:"}});
  // The newer version comes twice, so the last run also shows that clearing out old versions
  // spares the current one.
  for (const std::string& version : {bundle, newer, newer}) {
    Restart();
    Connect(version);
    server.Reply(200, version);
    ASSERT_TRUE(Download());
  }
  EXPECT_EQ(ReadFile(Scene().folder / "scene.yaml"), "/pear:");
  EXPECT_EQ(Cached(), (std::set<std::string>{"catalog.json", EntryFor(newer).sha256}));
}

TEST_F(LevelDownloadTest, ComingLevelsAreFetchedAheadUpToTheFirstGap) {
  const auto idAt = [](int levelNo) {
    return MainLevelSupplier::ToLevelIDNo(LevelManager::GetLevelID(LevelType::Main, levelNo));
  };
  for (const int levelNo : {50, 51, 52, 53, 55}) {
    const fs::path folder = DataPath(fmt::format("source/{}", idAt(levelNo)));
    WriteFileAtomically(folder / "scene.yaml", fmt::format("/level{}:", levelNo));
    WriteFileAtomically(folder / "stage1.cpp", "");
  }
  const platform::LocalContentServer local(PackLevels(DataPath("source")));
  Await(Global<RemoteContent>().ConnectAsync(local.Address()));
  // The assignment empties the supplier's own set and yields a reference to it, so the levels
  // added next are the ones the download manager sees.
  LevelSceneSet& scenes = LevelManager::GetMainLevelSupplier().SceneSet() = {};
  Global<RemoteContent>().AddLevelsTo(scenes);

  RemoteLevelDownloadManager::DownloadMainLevels(45);
  Advance(1);
  for (const int levelNo : {50, 51, 52, 53, 55}) {
    const fs::path folder = scenes.GetSceneReference(idAt(levelNo)).folder;
    // Of the served levels, 51 to 53 are fetched. Level 50 is not, and 55 lies behind the gap at
    // 54.
    EXPECT_EQ(fs::exists(folder / "scene.yaml"), levelNo > 50 && levelNo < 54) << levelNo;
    EXPECT_FALSE(fs::exists(folder / "stage1.cpp"));
  }
}

// Levels shipped beyond the fiftieth place are present with no network, the series ends at its
// first gap, and the same folders, packed, come over the download path as well.
TEST_F(LevelDownloadTest, ShippedLevelsPlayOfflineUpToTheFirstGapAndCanComeFromTheServer) {
  WriteFileAtomically(DataPath("content/text/locales.yaml"), "en: {name: English}");
  std::vector<int> ids(40);
  std::iota(ids.begin(), ids.end(), 1);
  for (const int id : {151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 41, 42, 44, 125})
    ids.push_back(id);
  for (const int id : ids) {
    const fs::path folder = DataPath(fmt::format("levels/{:03}", id));
    WriteFileAtomically(folder / "scene.yaml", fmt::format("/level{}:", id));
    WriteFileAtomically(folder / "text.en.yaml", "stage1: {question: Why}");
  }
  Localization::Initialize(DataRoot());
  const auto countAndLast = [](LevelSceneSet scenes) {
    MainLevelSupplier levels(std::move(scenes));
    const int count = levels.TotalLevelCount();
    return std::pair{count, levels.GetLevelID(count)};
  };
  const LevelSceneSet installed = LevelSceneSet::InFolder(DataPath("levels"));
  // The 52 are ids 1 to 40, the ten from 151 to 160, then 41 and 42. Id 43 is absent, so 44 and
  // 125 do not count.
  EXPECT_EQ(countAndLast(installed), std::pair(52, std::string("main_42")));
  // Place 135 gives id 125, ten less, just as place 52 gives 42.
  EXPECT_EQ(MainLevelSupplier().GetLevelID(135), "main_125");

  const platform::LocalContentServer local(PackLevels(DataPath("levels")));
  Await(Global<RemoteContent>().ConnectAsync(local.Address()));
  // An installed level has no bundle to fetch, even though the server offers the same id.
  EXPECT_FALSE(Global<RemoteContent>().MissingBundleOf(installed.GetSceneReference(42)));
  LevelSceneSet served;
  Global<RemoteContent>().AddLevelsTo(served);
  EXPECT_EQ(countAndLast(served), countAndLast(installed));
  // Id 125 lies past the gap and outside the counted series, yet it can still be downloaded by its
  // own reference.
  for (const int id : {42, 125}) {
    const SceneReference scene = served.GetSceneReference(id);
    ASSERT_TRUE(Global<RemoteContent>().MissingBundleOf(scene)) << id;
    Downloads::DownloadLevel(scene);
    ASSERT_TRUE(Await(Downloads::WaitAsync(Downloads::GetDownloadInfo(scene), [](float) {})));
    EXPECT_EQ(ReadFile(scene.folder / "scene.yaml"), fmt::format("/level{}:", id));
  }
}

}  // namespace
}  // namespace pondero

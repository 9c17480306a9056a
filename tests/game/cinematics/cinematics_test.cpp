/*
 * Checks the level cinematics from the bottom up: the cache of video files, the manifest that
 * names them, the service that fills the cache, and the controller that prepares and plays a clip.
 * The cache tests work on real files in the test's data folder and download from a local server;
 * the controller tests use a mock service and, for slow machines, a decoder that dawdles. The
 * remote switch is set before a controller is initialised, because that is when a disabled system
 * backs out.
 */
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/base/files.h"
#include "engine/base/paths.h"
#include "engine/base/time.h"
#include "engine/video/ffmpeg_decoder.h"
#include "game/cinematics/cinematic_manifest.h"
#include "game/cinematics/level_cinematic_controller.h"
#include "game/cinematics/level_cinematic_service.h"
#include "game/cinematics/mock_level_cinematic_service.h"
#include "game/cinematics/video_cache.h"
#include "platform/services/content_server.h"
#include "tests/game/config/remote_values.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class VideoCacheTest : public EngineTest {
 protected:
  // The cache gets a pointer to the fixture's config, so the config is a member that outlives this
  // call. Each call fills it anew, replacing what a test has changed. The default address is one
  // where no download is expected to succeed.
  std::shared_ptr<VideoCache> Cache(std::string base = "http://127.0.0.1:9/videos/",
                                    std::vector<std::string> extensions = {"mp4", "webm"}) {
    config = {.cdnBaseUrl = std::move(base),
              .cacheFolderName = "Cinematics",
              .downloadTimeout = 5,
              .allowedExtensions = std::move(extensions)};
    return std::make_shared<VideoCache>(&config);
  }

  VideoCacheConfig config;
};

// Names from a manifest never reach another folder, whichever operation they go through.
TEST_F(VideoCacheTest, UnsafeNamesAreRefusedByEveryOperation) {
  const auto cache = Cache();
  // The cache's folder is Cinematics/Videos, so ../outside.mp4 and ../../secret.mp4 lead to these
  // two files. They exist so that a name that got through would find something to return or
  // delete.
  WriteFileAtomically(DataPath("Cinematics/outside.mp4"), "video");
  WriteFileAtomically(DataPath("secret.mp4"), "video");
  for (const std::string name :
       {"../outside.mp4", "../../secret.mp4", "a/b.mp4", "..", "clip", "clip.txt", ""}) {
    // Made anew for each name, so a path left from an earlier round cannot hide a wrong result.
    fs::path local;
    EXPECT_FALSE(cache->IsVideoCached(name, &local)) << name;
    EXPECT_TRUE(local.empty()) << name;
    EXPECT_FALSE(cache->DeleteVideo(name)) << name;
    EXPECT_FALSE(Await(cache->GetVideoAsync(name))) << name;
  }
  // Both files are still there, so no refused DeleteVideo removed them after all.
  EXPECT_TRUE(FileExists(DataPath("Cinematics/outside.mp4")));
  EXPECT_TRUE(FileExists(DataPath("secret.mp4")));
  EXPECT_TRUE(Logged("Invalid video filename: ../outside.mp4."));
  EXPECT_TRUE(Logged("File has no extension: clip"));
}

TEST_F(VideoCacheTest, TheFileNameIsEscapedInTheAddress) {
  const auto cache = Cache();
  // The leading slash is dropped. The percent sign is escaped too, so %2F becomes %252F and the
  // server decodes it back to the literal name instead of to a slash.
  EXPECT_EQ(cache->GetFullCdnUrl("", "/a b#c%2F.mp4"),
            "http://127.0.0.1:9/videos/a%20b%23c%252F.mp4");
  // A full address given first is used as it stands, and the file name is then ignored.
  EXPECT_EQ(cache->GetFullCdnUrl("https://other/x.mp4", "y.mp4"), "https://other/x.mp4");
  EXPECT_EQ(Cache("")->GetFullCdnUrl("", "y.mp4"), "");
}

TEST_F(VideoCacheTest, ExtensionsAreNormalisedAndTheFolderNameChecked) {
  // Spaces and case around an extension do not count, so " MP4 " admits Clip.Mp4.
  const auto cache = Cache("http://127.0.0.1:9/", {" MP4 ", "  "});
  WriteFileAtomically(cache->Folder() / "Clip.Mp4", "video");
  EXPECT_TRUE(cache->IsVideoCached("Clip.Mp4"));
  EXPECT_FALSE(cache->IsVideoCached("Clip.webm"));
  // The cache is built directly here, because the helper would put its own folder name back. A
  // name with a slash or of blanks alone is refused by the constructor.
  config.cacheFolderName = "a/b";
  EXPECT_THROW(VideoCache{&config}, ArgumentError);
  config.cacheFolderName = " ";
  EXPECT_THROW(VideoCache{&config}, ArgumentError);
}

TEST_F(VideoCacheTest, DeletingKeepsNamesInAnyCaseAndLeavesWhatIsNoVideo) {
  const auto cache = Cache();
  for (const char* name : {"keep.mp4", "old.mp4", "notes.txt"})
    WriteFileAtomically(cache->Folder() / name, "x");
  // The name differs from the file in case alone, which is enough to keep it.
  const std::set<std::string> keep{"KEEP.mp4"};
  // One file is deleted: old.mp4. The text file has no allowed extension, so it is neither removed
  // nor counted as a cached video below.
  EXPECT_EQ(cache->DeleteVideosNotInList(&keep), 1);
  EXPECT_TRUE(FileExists(cache->Folder() / "keep.mp4"));
  EXPECT_FALSE(FileExists(cache->Folder() / "old.mp4"));
  EXPECT_TRUE(FileExists(cache->Folder() / "notes.txt"));
  EXPECT_EQ(cache->GetCacheFileCount(), 1);
}

TEST_F(VideoCacheTest, LeftoverTemporaryFilesGoAtStart) {
  // Planted before the cache is made, as its constructor does the cleaning.
  WriteFileAtomically(DataPath("Cinematics/Videos/a.mp4.tmp"), "half");
  const auto cache = Cache();
  EXPECT_FALSE(FileExists(cache->Folder() / "a.mp4.tmp"));
  EXPECT_TRUE(Logged("[VideoCache(Cinematics)] Cleaned up 1 temporary file(s)."));
}

// A file, a pipe or a link in place of the cache's folder would switch the clips off at every
// start, or take them elsewhere: it is set aside, and the folder made afresh.
TEST_F(VideoCacheTest, WhatStandsInTheFoldersPlaceIsSetAside) {
  fs::create_directories(DataPath("elsewhere"));
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"a file", [] { WriteFileAtomically(DataPath("Cinematics"), "x"); }},
      {"a pipe", [] { mkfifo(DataPath("Cinematics").c_str(), 0600); }},
      {"a link to a folder",
       [] { fs::create_symlink(DataPath("elsewhere"), DataPath("Cinematics")); }},
      {"a link in the folder",
       [] {
         fs::create_directories(DataPath("Cinematics"));
         fs::create_symlink(DataPath("elsewhere"), DataPath("Cinematics/Videos"));
       }},
  };
  for (const auto& [name, plant] : cases) {
    // Clears what the last round left. A link is removed itself, not the folder it points to.
    fs::remove_all(DataPath("Cinematics"));
    plant();
    const auto cache = Cache();
    // symlink_status does not follow links, so a link to a folder would fail here where
    // is_directory on the path alone would pass.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(cache->Folder()))) << name;
    // The parent is checked as well, since a link there would carry the whole cache elsewhere even
    // with a real Videos folder inside.
    EXPECT_FALSE(fs::is_symlink(DataPath("Cinematics"))) << name;
  }
  // Nothing was written through either link.
  EXPECT_TRUE(fs::is_empty(DataPath("elsewhere")));
  EXPECT_TRUE(Logged("was no folder of its own"));
}

TEST_F(VideoCacheTest, DownloadsOnceForTwoCallersAndRefusesAnEmptyOrMissingFile) {
  platform::LocalContentServer server({{"videos/clip.mp4", "frames"}, {"videos/empty.mp4", ""}});
  const auto cache = Cache(server.Address() + "/videos");
  const auto first = cache->GetVideoAsync("clip.mp4");
  // Asked before the first call is awaited, so that download is still under way and this call
  // joins it.
  const auto second = cache->GetVideoAsync("clip.mp4");
  EXPECT_EQ(Await(first), Await(second));
  ASSERT_TRUE(first.Result());
  EXPECT_EQ(ReadFile(*first.Result()), "frames");
  EXPECT_EQ(LogCount("Starting new download for clip.mp4"), 1);
  EXPECT_TRUE(Logged("Download already in progress for clip.mp4"));

  // An empty file is served without an error, so it is the size that gives it away.
  EXPECT_FALSE(Await(cache->GetVideoAsync("empty.mp4")));
  EXPECT_TRUE(Logged("Downloaded file is invalid or empty:"));
  EXPECT_FALSE(Await(cache->GetVideoAsync("gone.mp4")));
  // Neither kind of failure leaves its temporary file behind.
  EXPECT_FALSE(FileExists(cache->Folder() / "empty.mp4.tmp"));
  EXPECT_FALSE(FileExists(cache->Folder() / "gone.mp4.tmp"));
  // The file is in place by now, so this call is answered from the folder without a new download.
  EXPECT_EQ(Await(cache->GetVideoAsync("clip.mp4")), cache->Folder() / "clip.mp4");
  EXPECT_TRUE(Logged("Using cached video: "));
}

// Of ten levels ahead, the first two are here and four more lack their videos: one more is
// fetched, so that three levels are ready, and nothing of the six is deleted.
TEST_F(VideoCacheTest, TheCacheIsFilledForThreeLevelsAhead) {
  std::string manifest = R"({"cinematics": [)";
  std::map<std::string, std::string> files;
  for (int level = 1; level <= 6; ++level) {
    // Doubled braces stand for single ones, and the first slot is the comma between entries: level
    // 2 adds ,{"levelId": "main_2", "intro": "v2.mp4"}.
    manifest += fmt::format(R"({}{{"levelId": "main_{}", "intro": "v{}.mp4"}})",
                            level > 1 ? "," : "", level, level);
    files.emplace(fmt::format("v/v{}.mp4", level), "frames");
  }
  files.emplace("manifest.json", manifest + "]}");
  platform::LocalContentServer server(files);
  WriteFileAtomically(DataPath("Cinematics/Videos/v1.mp4"), "frames");
  WriteFileAtomically(DataPath("Cinematics/Videos/v2.mp4"), "frames");
  // No entry of the manifest names this file, which makes it the one to be deleted.
  WriteFileAtomically(DataPath("Cinematics/Videos/stale.mp4"), "frames");
  LevelCinematicService service(
      {.cdnBaseUrl = server.Address() + "/v", .cacheFolderName = "Cinematics"},
      server.Address() + "/manifest.json");
  // The manifest has to be loaded before the cache can be filled from it.
  Await(service.InitializeAsync());
  std::vector<std::string> ids;
  // Levels 7 to 10 are asked for although the manifest ends at 6; they must be passed over without
  // failing the update.
  for (int level = 1; level <= 10; ++level) ids.push_back(fmt::format("main_{}", level));
  Await(service.UpdateCacheAsync(ids));
  EXPECT_TRUE(Logged("Downloading cinematics for 1 level(s). Total cached levels will be: 3/3"));
  EXPECT_TRUE(service.GetCachedCinematicVideo("main_3", CinematicType::Intro));
  // In the manifest but beyond the three levels kept ready, so it is not fetched.
  EXPECT_FALSE(service.GetCachedCinematicVideo("main_4", CinematicType::Intro));
  EXPECT_FALSE(FileExists(DataPath("Cinematics/Videos/stale.mp4")));
  EXPECT_FALSE(service.GetCachedCinematicVideo("main_9", CinematicType::Intro));
  EXPECT_TRUE(Logged("[LevelCinematicService] Level 'main_9' not found in manifest."));
  EXPECT_TRUE(FileExists(service.ManifestCachePath));
}

TEST(CinematicManifestTest, TheFirstEntryOfALevelHoldsAndMemberNamesTakeAnyCase) {
  const auto manifest = CinematicManifest::DeserializeToDictionary(R"({"Cinematics": [
      {"LEVELID": "main_2", "intro": "a.mp4"}, {"levelId": "main_2", "intro": "b.mp4"},
      {"levelId": "", "intro": "c.mp4"}, {"levelId": "main_3", "Outro": "d.mp4", "intro": null}]})");
  ASSERT_TRUE(manifest);
  // Four entries give two levels: the second main_2 is a repeat, and the entry with an empty id is
  // dropped.
  EXPECT_EQ(manifest->size(), 2u);
  EXPECT_EQ(manifest->at("main_2").Intro, "a.mp4");
  // A null name counts as no clip.
  EXPECT_FALSE(manifest->at("main_3").HasIntro());
  EXPECT_TRUE(manifest->at("main_3").HasCinematic(CinematicType::Outro));
  // Valid JSON without the list gives no result, while broken JSON throws, so a caller has two
  // failures to handle.
  EXPECT_FALSE(CinematicManifest::DeserializeToDictionary(R"({"levels": []})"));
  EXPECT_THROW(CinematicManifest::DeserializeToDictionary("{"), JsonError);
}

TEST(LevelCinematicControllerTest, AWideVideoIsCroppedInTheMiddleOfATallDisplay) {
  // The display is 1080 / 1920 = 0.5625 wide for its height and the video 1920 / 1080 = 1.7778, so
  // 0.5625 / 1.7778 = 0.31640625 of the width is shown. The rest is split evenly, which puts x at
  // 0.341796875.
  const UvRect uv = LevelCinematicController::FitVideoToContainer({1920, 1080}, {1080, 1920});
  EXPECT_FLOAT_EQ(uv.width, 0.31640625f);
  EXPECT_FLOAT_EQ(uv.x, (1 - 0.31640625f) / 2);
  EXPECT_EQ(uv.height, 1);
  // Both have the ratio 0.5625, so the whole picture is used.
  EXPECT_EQ(LevelCinematicController::FitVideoToContainer({540, 960}, {1080, 1920}), UvRect{});
}

class CinematicControllerTest : public EngineTest {
 protected:
  CinematicControllerTest() {
    // Switched on for the derived tests too, and the steps let the value arrive before a
    // controller is made.
    SetRemote("cinematic_system_enabled", "true");
    Step(3);
  }

  std::shared_ptr<MockLevelCinematicService> mock = std::make_shared<MockLevelCinematicService>();
};

// A damaged clip fails its preparation at once: the level goes on without a skip.
TEST_F(CinematicControllerTest, ADamagedClipFailsThePreparation) {
  WriteFileAtomically(DataPath("bad.mp4"), "not a video at all");
  mock->AddMockCinematic("main_2", CinematicType::Intro, "bad.mp4");
  auto controller = std::make_shared<LevelCinematicController>(mock);
  Await(controller->InitializeAsync());
  ASSERT_TRUE(controller->IsInitialized);
  // Initialising the controller also updates the cache, once.
  EXPECT_EQ(mock->CacheUpdateCallCount, 1);
  EXPECT_TRUE(controller->IsCinematicCached("main_2", CinematicType::Intro));
  EXPECT_FALSE(controller->IsCinematicCached("main_3", CinematicType::Intro));
  EXPECT_FALSE(Await(controller->PrepareCinematicAsync("main_2", CinematicType::Intro), 10));
  EXPECT_TRUE(Logged("Failed to prepare Intro for level 'main_2'."));
  EXPECT_FALSE(controller->IsCinematicPlaying());
  // Playing without a prepared clip gives false and a log line, not an exception, so a level can
  // go on after a failed preparation.
  EXPECT_FALSE(Await(controller->PlayPreparedCinematicAsync()));
  EXPECT_TRUE(Logged("No cinematic is prepared. Call PrepareCinematicAsync first."));
}

// One of the game's own clips, whatever the path, on a machine too busy to decode it quickly: the
// decoder takes so long to open it, or, told how to see that it has been given up, gets no further
// with its first frame until then, however late the player's watch wakes.
class BusyDecoder final : public engine::VideoDecoder {
 public:
  BusyDecoder(std::chrono::milliseconds open, std::function<bool()> givenUp)
      : _open(open), _givenUp(std::move(givenUp)) {}
  void Open(const std::filesystem::path&) override {
    // Blocks the calling thread in real time, which the test's driven clock does not see.
    std::this_thread::sleep_for(_open);
    _clip.Open(AssetPath("cinematics/Videos/night_sky.mp4"));
  }
  int Width() const override { return _clip.Width(); }
  int Height() const override { return _clip.Height(); }
  double Duration() const override { return _clip.Duration(); }
  std::optional<engine::VideoFrame> Next() override {
    using namespace std::chrono_literals;
    // Bounded, so that a watch that never gives up fails the test rather than hang it.
    for (int i = 0; _givenUp && i < 3000 && !_givenUp(); ++i) std::this_thread::sleep_for(10ms);
    return _clip.Next();
  }

 private:
  std::chrono::milliseconds _open;
  std::function<bool()> _givenUp;
  engine::FfmpegDecoder _clip;
};

class PreparedCinematicTest : public CinematicControllerTest {
 protected:
  // A decoder that opens the clip in so long; one that is stuck gets no further until the player
  // has given it up.
  Task<bool> PrepareWith(std::chrono::milliseconds open, bool stuck = false) {
    mock->AddMockCinematic("main_2", CinematicType::Intro, "clip.mp4");
    Await(controller->InitializeAsync());
    controller->SetCinematicDisplay(
        Build("{Canvas: , /display: {Rect: {size: [540, 960]}, /video: {Image: }}}")
            ->Find("display"));
    std::function<bool()> givenUp;
    // Asks the player itself whether it has stopped waiting, so the decoder stays stuck exactly as
    // long as needed whatever the machine's speed.
    if (stuck) givenUp = [this] { return controller->Player().IsStalled(); };
    // The factory runs after this function may have returned, so open and givenUp are copied into
    // it.
    controller->Player().UseDecoder([=] { return std::make_unique<BusyDecoder>(open, givenUp); });
    return controller->PrepareCinematicAsync("main_2", CinematicType::Intro);
  }

  // The base is complete by now, so the mock exists and the remote switch is already on.
  std::shared_ptr<LevelCinematicController> controller =
      std::make_shared<LevelCinematicController>(mock);
};

// Frames of the game go by fast while a busy machine decodes: the limit counts the decoder's own
// progress, so the clip still opens its level. It was given up after 300 frames, however short.
TEST_F(PreparedCinematicTest, AClipSlowToDecodeIsWaitedFor) {
  using namespace std::chrono_literals;
  const double before = Time::Real();
  // The 3 s of opening are slow but stay under the limit of 5 s without progress.
  EXPECT_TRUE(Await(PrepareWith(3000ms), 10));
  EXPECT_LT(Time::Real() - before, 1) << "a driven clock stands still while the clip opens";
  EXPECT_TRUE(controller->IsCinematicPlaying());
  EXPECT_TRUE(Logged("Intro prepared for level 'main_2'."));
}

// A decoder that gets no further for the limit, in real seconds, fails the clip, said once.
TEST_F(PreparedCinematicTest, AStalledDecoderIsGivenUpOnceAndTheLevelGoesOn) {
  using namespace std::chrono_literals;
  // Opening takes no time here, so the first frame alone is what stalls.
  EXPECT_FALSE(Await(PrepareWith(0ms, true), 10));
  EXPECT_EQ(LogCount("did not get ready, so the level starts without it"), 1);
  EXPECT_TRUE(Logged("got no further for 5 s"));
  EXPECT_FALSE(controller->IsCinematicPlaying());
}

TEST_F(CinematicControllerTest, SwitchedOffRemotelyItOffersNothing) {
  // Overrides what the fixture's constructor switched on; the steps let the change arrive.
  SetRemote("cinematic_system_enabled", "false");
  Step(3);
  mock->AddMockCinematic("main_2", CinematicType::Intro, "a.mp4");
  auto controller = std::make_shared<LevelCinematicController>(mock);
  Await(controller->InitializeAsync());
  // The mock does have this clip, so the answer comes from the switch and not from a missing
  // video.
  EXPECT_FALSE(controller->IsCinematicCached("main_2", CinematicType::Intro));
  // The service is left untouched, which spares a disabled system its start-up work.
  EXPECT_EQ(mock->InitializeCallCount, 0);
  EXPECT_TRUE(Logged("[LevelCinematicController] Disabled by RemoteConfig."));
}

TEST(MockLevelCinematicServiceTest, AddsBothNamesToOneEntryAndCountsEveryQuery) {
  MockLevelCinematicService mock;
  mock.AddMockCinematic("main_1", CinematicType::Intro, "in.mp4");
  mock.AddMockCinematic("main_1", CinematicType::Outro, "out.mp4");
  // A second intro for the same level replaces the first and leaves the outro alone.
  mock.AddMockCinematic("main_1", CinematicType::Intro, "in2.mp4");
  EXPECT_EQ(mock.GetCachedCinematicVideo("main_1", CinematicType::Intro), "/mock/path/in2.mp4");
  EXPECT_EQ(mock.GetCachedCinematicVideo("main_1", CinematicType::Outro), "/mock/path/out.mp4");
  EXPECT_FALSE(mock.GetCachedCinematicVideo("main_9", CinematicType::Intro));
  // A query that finds nothing is counted too. The extra parentheses keep the macro from splitting
  // its argument at the comma inside the braces.
  EXPECT_EQ((mock.GetCinematicCallCounts[{"main_9", CinematicType::Intro}]), 1);
}

}  // namespace
}  // namespace pondero

/*
 * Checks in what order bundles are downloaded when levels that are starting and levels fetched
 * ahead compete for the same places. Download notes each bundle in started and leaves its transfer
 * open until End completes it, so a test decides when a place becomes free. Two further tests
 * cover the stall watch and the range of levels to prefetch.
 */
#include "game/level/download/bundle_download_queue.h"

#include "game/level/download/download_stall_watch.h"
#include "game/level/download/remote_level_download_manager.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// A bundle is a letter, and a level is the letters of its bundles.
class BundleDownloadQueueTest : public EngineTest {
 protected:
  static List<char> BundlesOf(const std::string& level) {
    if (level == "?") throw IoError("unreadable");
    return {level.begin(), level.end()};
  }

  // A digit arrives at once, and "!" throws.
  Task<bool> Download(char bundle) {
    // Noted before anything can fail, so a bundle that throws also appears in started.
    started += bundle;
    if (bundle == '!') throw IoError("no room");
    transfers[bundle] = {};
    // The transfer must be in the map before End looks it up. Ending it here means the task is
    // already done when it is returned.
    if (std::isdigit(bundle)) End(bundle);
    return transfers[bundle].GetTask();
  }

  void End(char bundle, bool succeeded = true) { transfers.at(bundle).TrySetResult(succeeded); }

  std::string started;
  std::map<char, TaskSource<bool>> transfers;
  // Three downloads may run at once, two of them for prefetching.
  BundleDownloadQueue<std::string, char> queue{3, 2, BundlesOf,
                                               [this](char bundle) { return Download(bundle); }};
};

TEST_F(BundleDownloadQueueTest, AStartingLevelGoesBeforePrefetchingAndSharesItsDownloads) {
  queue.PrefetchLevels({"ab", "cd"});
  EXPECT_EQ(started, "ab");
  // "a" is already on its way and is not started again, but the level still waits for it.
  const auto level = queue.DownloadLevel(BundlesOf("axy"));
  End('b');
  EXPECT_EQ(started, "abxy");
  End('x');
  End('y');
  EXPECT_EQ(started, "abxyc") << "only two may be prefetched at once";
  EXPECT_FALSE(level->Completion().IsDone());
  End('a');
  EXPECT_TRUE(Await(level->Completion()));
}

TEST_F(BundleDownloadQueueTest, TheNewestRequestIsServedFirstUnlessAnotherIsMovedUp) {
  const auto older = queue.DownloadLevel(BundlesOf("abcde"));
  queue.DownloadLevel(BundlesOf("xy"));
  End('a');
  queue.MoveToFront(older);
  End('b');
  // "a", "b" and "c" fill the places. The first free one goes to "x" of the newest request, and
  // the next to "d", because the older request was moved up.
  EXPECT_EQ(started, "abcxd");
}

TEST_F(BundleDownloadQueueTest, AFailedRequestStartsNoMoreAndWaitsForWhatRuns) {
  const auto level = queue.DownloadLevel(BundlesOf("abcd"));
  End('a', false);
  End('b');
  EXPECT_FALSE(level->Completion().IsDone());
  End('c');
  EXPECT_FALSE(Await(level->Completion()));
  // "d" is never started after "a" failed, but "b" and "c" are allowed to finish.
  EXPECT_EQ(started, "abc");
  EXPECT_FALSE(queue.IsPrefetchStopped());
}

TEST_F(BundleDownloadQueueTest, PrefetchingSkipsAnUnreadableLevelAndStopsAtAFailure) {
  queue.PrefetchLevels({"?", "123", "!a"});
  EXPECT_EQ(started, "123!");
  EXPECT_TRUE(Logged("Skipping a level"));
  EXPECT_TRUE(queue.IsPrefetchStopped());
  // A new list starts prefetching again after a failure.
  queue.PrefetchLevels({"a"});
  EXPECT_EQ(started, "123!a");
}

TEST(DownloadStallWatchTest, TimeInTheBackgroundDoesNotCount) {
  DownloadStallWatch watch(10);
  // The gap from 5 to 35 is left out: 5 s before it and 5 s after it reach the limit of 10 exactly
  // at 40. Progress from 100 to 101 then starts the count anew.
  for (const double now : {0, 1, 2, 3, 4, 5, 35, 36, 37, 38, 39})
    EXPECT_FALSE(watch.IsStalled(100, now)) << now;
  EXPECT_TRUE(watch.IsStalled(100, 40));
  EXPECT_FALSE(watch.IsStalled(101, 41));
}

TEST(PrefetchWindowTest, CoversTwoBlocksBeyondTheLocalLevels) {
  EXPECT_FALSE(RemoteLevelDownloadManager::TryGetPrefetchWindow(39));
  // Blocks of ten are counted from the next level. After 57 comes 58, so the window is 51 to 70;
  // after 60 comes 61, so it is 61 to 80. After 40 it would be 41 to 60, but levels up to 50 are
  // local, which leaves 51 to 60, and after 39 nothing is left.
  for (const auto& [levelNo, first, last] : {std::tuple(40, 51, 60), {57, 51, 70}, {60, 61, 80}}) {
    const auto window = RemoteLevelDownloadManager::TryGetPrefetchWindow(levelNo).value();
    EXPECT_EQ(std::pair(window.first, window.last), std::pair(first, last));
  }
}

}  // namespace
}  // namespace pondero

/*
 * Runs level downloads as coroutines over one shared Downloads record. DownloadLevel finds or
 * makes the DownloadInfo of a level's folder, whose attempt asks the queue for the missing
 * bundles. The queue calls DownloadBundleAsync for each one it starts, and that writes byte counts
 * and damage into the record. Each frame the attempt turns those counts into progress, while
 * WaitAsync polls result and progress from outside.
 */
#include "game/level/download/dependency_download_manager.h"

#include <algorithm>
#include <set>

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/math.h"
#include "engine/base/time.h"
#include "game/level/download/bundle_download_queue.h"
#include "game/level/download/download_stall_watch.h"
#include "game/level/download/remote_content.h"

namespace pondero {
namespace {

using Manager = AddressablesDependencyDownloadManager;
using Queue = BundleDownloadQueue<SceneReference, LevelBundle>;
using enum Manager::OperationResult;

constexpr auto kName = "AddressablesDependencyDownloadManager";

constexpr int REQUEST_LIMIT = 4;  // to the content server, one of them for its catalog
constexpr int DOWNLOAD_MAX_REQUESTS = REQUEST_LIMIT - 1;
// Of the 3 downloads that may run at once prefetching gets at most 2, so it cannot take the last
// slot from a level that is being started.
constexpr int PREFETCH_MAX_REQUESTS = 2;

// One level's download, through all its attempts.
class DownloadInfo final : public Manager::IDownloadState {
 public:
  explicit DownloadInfo(SceneReference scene) : _scene(std::move(scene)) {}

  Manager::OperationResult Result() const override { return _result; }
  float Progress() const override { return _progress; }
  bool IsDamaged() const override { return _isDamaged; }

  Task<> DownloadAsync();
  void MoveToFront() const;

 private:
  Task<Manager::OperationResult> AttemptAsync();
  float ProgressOf(const List<LevelBundle>& bundles) const;

  SceneReference _scene;
  Queue::Request _levelDownload;
  Manager::OperationResult _result = InProgress;
  float _progress = 0;
  bool _isDamaged = false;
};

// Holds one bundle at most, and none for a level that is whole or not in the catalog. Asking has a
// cost and an effect: it hashes the cached files and sets a damaged folder aside.
List<LevelBundle> MissingRemoteBundlesOf(const SceneReference& scene) {
  const std::optional<LevelBundle> bundle = Global<RemoteContent>().MissingBundleOf(scene);
  return bundle ? List<LevelBundle>{*bundle} : List<LevelBundle>();
}

// Declared ahead because the queue in Downloads is built with it, while its body needs Downloads
// to be complete.
Task<bool> DownloadBundleAsync(LevelBundle bundle);

struct Downloads {
  // Holds downloads that are running or have failed. Those that end otherwise are taken out by
  // RunAttemptAsync.
  std::map<std::filesystem::path, std::shared_ptr<DownloadInfo>> infoByFolder;
  Queue queue{DOWNLOAD_MAX_REQUESTS, PREFETCH_MAX_REQUESTS, MissingRemoteBundlesOf,
              DownloadBundleAsync};
  std::map<LevelBundle, int64_t> runningBundleBytes;
  std::set<LevelBundle> damaged;  // whose last download came whole but did not unpack
  int64_t receivedBytes = 0;
};

// A transfer that is redirected counts from zero again.
void Record(const LevelBundle& bundle, int64_t downloadedBytes) {
  Downloads& downloads = Global<Downloads>();
  // A bundle's first reading finds a fresh zero, so it counts in full. After 500 bytes a reading
  // of 800 adds 300; if the next one is 200, the transfer has begun anew and all 200 are added.
  // The sum therefore never falls.
  const int64_t counted = std::exchange(downloads.runningBundleBytes[bundle], downloadedBytes);
  downloads.receivedBytes += downloadedBytes - (downloadedBytes < counted ? 0 : counted);
}

Task<bool> DownloadBundleAsync(LevelBundle bundle) {
  const auto progress = std::make_shared<HttpProgress>();
  const Task<> download = Global<RemoteContent>().DownloadAsync(bundle, progress);
  while (!download.IsDone()) {
    co_await NextFrame();
    // Recorded after the wait, so that the bytes of the frame in which the download ended are
    // counted too.
    Record(bundle, progress->receivedBytes);
  }
  // Dropped before the result is known, since a failure leaves by an exception below. A stale
  // count would otherwise still show as progress and distort the first reading of a retry.
  Global<Downloads>().runningBundleBytes.erase(bundle);
  Global<Downloads>().damaged.erase(bundle);
  try {
    // The download has ended by now, so this does not wait; it brings out the exception, if there
    // was one.
    co_await download;
  } catch (const FormatError& error) {
    Log::Warning("{0} --> {1} --> {2} came damaged: {3}", kName, "DownloadBundleAsync",
                 bundle.FileName(), error.what());
    Global<Downloads>().damaged.insert(bundle);
    co_return false;
  } catch (const Error& error) {
    Log::Warning("{0} --> {1} --> Download of {2} failed: {3}", kName, "DownloadBundleAsync",
                 bundle.FileName(), error.what());
    co_return false;
  }
  co_return true;
}

Task<> DownloadInfo::DownloadAsync() {
  // A retry uses the same object, so whoever still holds it from the failed attempt sees it go
  // back to InProgress.
  _result = InProgress;
  _progress = 0;
  _isDamaged = false;
  try {
    _result = co_await AttemptAsync();
  } catch (const std::exception& error) {
    Log::Error("{0} --> {1} --> {2}", kName, "DownloadAsync", error.what());
    // Whatever was thrown, the result must leave InProgress, or DownloadLevel would take this for
    // a running download and never try again.
    _result = Failed;
  }
  _levelDownload = {};
}

Task<Manager::OperationResult> DownloadInfo::AttemptAsync() {
  const List<LevelBundle> bundles = MissingRemoteBundlesOf(_scene);
  if (bundles.empty()) co_return NothingToDownload;
  _levelDownload = Global<Downloads>().queue.DownloadLevel(bundles);
  const Task<bool> completion = _levelDownload->Completion();
  while (!completion.IsDone()) {
    // The maximum keeps progress from falling when a transfer starts over and its byte count
    // drops.
    _progress = std::max(_progress, ProgressOf(bundles));
    co_await NextFrame();
  }
  if (co_await completion) co_return Succeeded;
  _isDamaged = std::ranges::any_of(bundles, [](const LevelBundle& bundle) {
    return Global<Downloads>().damaged.contains(bundle);
  });
  Log::Error(
      "{0} --> {1} --> The download of level {2} failed: one of its bundles failed to download.",
      kName, "DownloadAsync", _scene.RuntimeKey);
  co_return Failed;
}

// Sizes in the catalog are those of the packed bundles, the same bytes that the transfer counts:
// 100 received of a bundle of 400 gives 0.25. The total is not zero, as the list is not empty here
// and the catalog admits no size below 1.
float DownloadInfo::ProgressOf(const List<LevelBundle>& bundles) const {
  const auto& running = Global<Downloads>().runningBundleBytes;
  int64_t total = 0, done = 0;
  for (const LevelBundle& bundle : bundles) {
    total += bundle.size;
    // A bundle that has arrived no longer has a running count, so its full size stands in for it.
    if (_levelDownload->HasSucceeded(bundle)) {
      done += bundle.size;
    } else if (running.contains(bundle)) {
      done += running.at(bundle);
    }
  }
  return InverseLerp(0, static_cast<float>(total), static_cast<float>(done));
}

void DownloadInfo::MoveToFront() const { Global<Downloads>().queue.MoveToFront(_levelDownload); }

// A failed download stays on record, for whoever waits to see.
Task<> RunAttemptAsync(std::shared_ptr<DownloadInfo> info, std::filesystem::path folder) {
  // The coroutine outlives the call that started it, so it holds the info and the folder by value.
  co_await info->DownloadAsync();
  if (info->Result() != Failed) Global<Downloads>().infoByFolder.erase(folder);
}

}  // namespace

void Manager::DownloadLevel(const SceneReference& scene) {
  std::shared_ptr<DownloadInfo>& info = Global<Downloads>().infoByFolder[scene.folder];
  // A running download is not started twice; its request only moves ahead of the others.
  if (info && info->Result() != Failed) return info->MoveToFront();
  if (!info) info = std::make_shared<DownloadInfo>(scene);
  // With nothing to download the attempt can end at once and erase the map entry that `info`
  // refers to, so `info` must not be used after this call.
  RunAttemptAsync(info, scene.folder);
}

Manager::DownloadState Manager::GetDownloadInfo(const SceneReference& scene) {
  const auto& infos = Global<Downloads>().infoByFolder;
  return infos.contains(scene.folder) ? infos.at(scene.folder) : nullptr;
}

Task<bool> Manager::WaitAsync(DownloadState download, std::function<void(float)> onProgress) {
  DownloadStallWatch watch(STALL_SECONDS);
  while (download->Result() == InProgress) {
    // Fed with the bytes of all downloads, so a level that waits for its turn in the queue does
    // not count as stalled while others receive data.
    if (watch.IsStalled(ReceivedBytes(), Time::Real())) {
      Log::Warning("{0} --> {1} --> No new bytes for {2} s, giving up the wait.", kName,
                   "WaitAsync", STALL_SECONDS);
      co_return false;
    }
    onProgress(download->Progress());
    co_await NextFrame();
  }
  // NothingToDownload counts as success. The callback is not called again after the end, so its
  // last value may be below 1.
  co_return download->Result() != Failed;
}

void Manager::PrefetchLevels(const List<SceneReference>& levels) {
  Global<Downloads>().queue.PrefetchLevels(levels);
}

int64_t Manager::ReceivedBytes() { return Global<Downloads>().receivedBytes; }

}  // namespace pondero

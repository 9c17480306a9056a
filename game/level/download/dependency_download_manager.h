#pragma once

#include <functional>
#include <memory>

#include "engine/async/task.h"
#include "engine/base/list.h"
#include "game/level/progress/level_scene_set.h"

namespace pondero {

// Fetches what a level lacks, now or ahead of time, and tells how far that has come.
class AddressablesDependencyDownloadManager {
 public:
  static constexpr double STALL_SECONDS = 10;

  enum class OperationResult { InProgress = 0, NothingToDownload = 1, Succeeded = 2, Failed = 3 };

  class IDownloadState {
   public:
    virtual ~IDownloadState() = default;
    virtual OperationResult Result() const = 0;
    // From 0 to 1; within one attempt it never falls.
    virtual float Progress() const = 0;
    // Failed because what came was damaged, rather than for want of a connection.
    virtual bool IsDamaged() const { return false; }
  };
  using DownloadState = std::shared_ptr<const IDownloadState>;

  // Starts the download, or puts the one that is running first. A failed one is tried again.
  static void DownloadLevel(const SceneReference& scene);
  // Null unless a download of it is running or has failed.
  static DownloadState GetDownloadInfo(const SceneReference& scene);
  // False if it fails, or if no download gets a byte for STALL_SECONDS. It then still goes on.
  static Task<bool> WaitAsync(DownloadState download, std::function<void(float)> onProgress);

  static void PrefetchLevels(const List<SceneReference>& levels);
  // By all downloads of this run.
  static int64_t ReceivedBytes();
};

}  // namespace pondero

#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/async/task_source.h"
#include "engine/base/list.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "game/libs/prelude.h"

namespace pondero {

// Decides which bundles are downloaded when. A level that the player is starting goes before those
// that are fetched ahead, and all who want one bundle share one download of it.
template <class TLevel, class TBundle, class Compare = std::less<TBundle>>
class BundleDownloadQueue final {
 public:
  // One request for the bundles of a level.
  class LevelDownload final {
   public:
    // True if all of them arrived. After a failure it waits only for those already under way.
    Task<bool> Completion() const { return _completion.GetTask(); }
    bool HasSucceeded(const TBundle& bundle) const { return _succeeded.contains(bundle); }

   private:
    friend BundleDownloadQueue;

    void WaitOnStarted(const TBundle& bundle) {
      const auto isIt = [&](const TBundle& other) {
        return !Compare()(bundle, other) && !Compare()(other, bundle);
      };
      if (std::erase_if(_toStart, isIt) > 0) _waitingOn.insert(bundle);
    }

    // These return whether the request has ended.
    bool EndWait(const TBundle& bundle, bool succeeded) {
      if (_waitingOn.erase(bundle) == 0) return false;
      if (succeeded) {
        _succeeded.insert(bundle);
      } else {
        _hasFailed = true;
        _toStart.clear();
      }
      return TryEnd();
    }

    bool TryEnd() {
      if (!_toStart.empty() || !_waitingOn.empty()) return false;
      _completion.TrySetResult(!_hasFailed);
      return true;
    }

    // Deferred, so that no requester runs while the queue walks its requests.
    TaskSource<bool> _completion{Resume::Deferred};
    List<TBundle> _toStart;
    std::set<TBundle, Compare> _waitingOn, _succeeded;
    bool _hasFailed = false;
  };

  using Request = std::shared_ptr<LevelDownload>;
  using MissingBundlesOf = std::function<List<TBundle>(const TLevel&)>;
  using DownloadAsync = std::function<Task<bool>(TBundle)>;

  BundleDownloadQueue(int maxRunning, int maxPrefetchRunning, MissingBundlesOf missingBundlesOf,
                      DownloadAsync downloadAsync)
      : _maxRunning(maxRunning),
        _maxPrefetchRunning(maxPrefetchRunning),
        _missingBundlesOf(std::move(missingBundlesOf)),
        _downloadAsync(std::move(downloadAsync)) {}

  int RunningCount() const { return static_cast<int>(_running.size()); }
  int PrefetchRunningCount() const {
    return static_cast<int>(
        std::ranges::count_if(_running, [](const auto& entry) { return entry.second; }));
  }
  // From a failed prefetch until the next PrefetchLevels.
  bool IsPrefetchStopped() const { return _isPrefetchStopped; }

  // Replaces the levels that are waiting to be fetched ahead.
  void PrefetchLevels(const List<TLevel>& levels) {
    _pending.assign(levels.begin(), levels.end());
    _isPrefetchStopped = false;
    _succeeded.clear();
    Fill();
  }

  // The newest request is served first.
  Request DownloadLevel(const List<TBundle>& bundles) {
    const auto request = std::make_shared<LevelDownload>();
    request->_toStart = bundles;
    for (const auto& [bundle, byPrefetch] : _running) request->WaitOnStarted(bundle);
    if (!request->TryEnd()) {
      _levelDownloads.push_front(request);
      Fill();
    }
    return request;
  }

  void MoveToFront(Request request) {
    if (std::erase(_levelDownloads, request) > 0) _levelDownloads.push_front(std::move(request));
  }

 private:
  static constexpr auto kName = "BundleDownloadQueue";

  // A download that ends at once calls this again. The loop that is running sees the free slot.
  void Fill() {
    if (std::exchange(_isFilling, true)) return;
    const ScopeExit done([this] { _isFilling = false; });
    while (RunningCount() < _maxRunning) {
      if (const std::optional<TBundle> needed = TryFindLevelStartBundle()) {
        Download(*needed, false);
      } else if (const std::optional<TBundle> ahead = TryTakeNextBundle()) {
        Download(*ahead, true);
      } else {
        break;
      }
    }
  }

  std::optional<TBundle> TryFindLevelStartBundle() const {
    for (const Request& request : _levelDownloads) {
      if (!request->_toStart.empty()) return request->_toStart.front();
    }
    return {};
  }

  std::optional<TBundle> TryTakeNextBundle() {
    if (_isPrefetchStopped || PrefetchRunningCount() >= _maxPrefetchRunning) return {};
    for (; !_pending.empty(); _pending.pop_front()) {
      if (auto bundle = TryFindStartableBundle(_pending.front())) return bundle;
    }
    return {};
  }

  std::optional<TBundle> TryFindStartableBundle(const TLevel& level) const {
    try {
      for (const TBundle& bundle : _missingBundlesOf(level)) {
        if (!_running.contains(bundle) && !_succeeded.contains(bundle)) return bundle;
      }
    } catch (const std::exception& error) {
      Log::Warning("{0} --> {1} --> Skipping a level whose missing bundles could not be read: {2}",
                   kName, "TryFindStartableBundle", error.what());
    }
    return {};
  }

  Task<> Download(TBundle bundle, bool startedByPrefetch) {
    _running.emplace(bundle, startedByPrefetch);
    for (const Request& request : _levelDownloads) request->WaitOnStarted(bundle);
    bool succeeded = false;
    try {
      succeeded = co_await _downloadAsync(bundle);
    } catch (const std::exception& error) {
      Log::Warning("{0} --> {1} --> The download threw and counts as failed: {2}", kName,
                   "Download", error.what());
    }
    _running.erase(bundle);
    if (succeeded) _succeeded.insert(bundle);
    if (!succeeded && startedByPrefetch) _isPrefetchStopped = true;
    std::erase_if(_levelDownloads,
                  [&](const Request& request) { return request->EndWait(bundle, succeeded); });
    Fill();
  }

  int _maxRunning, _maxPrefetchRunning;
  MissingBundlesOf _missingBundlesOf;
  DownloadAsync _downloadAsync;

  std::deque<TLevel> _pending;
  std::map<TBundle, bool, Compare> _running;  // true if prefetching started it
  std::set<TBundle, Compare> _succeeded;
  std::deque<Request> _levelDownloads;
  bool _isFilling = false;
  bool _isPrefetchStopped = false;
};

}  // namespace pondero

/*
 * Answers which cinematic videos a level has and which of them are on the device. Initialization
 * sets up the video cache, then obtains the manifest by download or from the stored copy, and
 * fails if neither can be had. Cache updates compare the ids of the coming levels with that
 * manifest, delete videos no longer wanted and download missing ones in order. The two lookups
 * read the same manifest in memory and start no download. Updates and lookups do nothing useful
 * until initialization has succeeded.
 */
#include "game/cinematics/level_cinematic_service.h"

#include "engine/async/wait.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/net/http.h"

namespace pondero {
namespace {

constexpr std::string_view kPrefix = LevelCinematicService::LOG_PREFIX;

std::string_view TypeName(CinematicType type) {
  return type == CinematicType::Intro ? "Intro" : "Outro";
}

}  // namespace

LevelCinematicService::LevelCinematicService(VideoCacheConfig cinematicConfig,
                                             std::string manifestUrl)
    : _cinematicConfig(std::move(cinematicConfig)), _manifestUrl(std::move(manifestUrl)) {}

// The running update is told to stop before the cache it works with is disposed of.
LevelCinematicService::~LevelCinematicService() {
  if (_cacheUpdateCts) _cacheUpdateCts->Cancel();
  if (_videoCache) _videoCache->Dispose();
}

// Returns at once after an earlier success. A failure is logged and thrown on to the caller, while
// the video cache already created is kept for the next attempt.
Task<> LevelCinematicService::InitializeAsync() {
  if (_isInitialized) co_return;
  // Set before the fetch starts, because loading and saving the stored manifest both use this
  // path.
  ManifestCachePath = DataPath(_cinematicConfig.cacheFolderName) / MANIFEST_CACHE_FILE_NAME;
  if (!_videoCache) {
    try {
      // The cache is given the address of the member, so the configuration has to stay in place
      // for as long as the cache uses it.
      _videoCache = std::make_shared<VideoCache>(&_cinematicConfig);
      Log::Info("{} VideoCache initialized successfully.", kPrefix);
    } catch (const std::exception& error) {
      Log::Error("{} Failed to initialize VideoCache: {}.", kPrefix, error.what());
      throw;
    }
  }
  // A call that arrives while the fetch is still running finds the task here and does not start a
  // second fetch.
  if (!_initializationTask) _initializationTask = FetchManifestInternalAsync();
  try {
    co_await *_initializationTask;
    _isInitialized = true;
  } catch (const std::exception& error) {
    // Dropping the failed task lets a later call fetch anew; otherwise it would await the same
    // failed one.
    _initializationTask.reset();
    Log::Error("{} Initialization failed: {}", kPrefix, error.what());
    throw;
  }
}

// The stored copy is read first because its presence decides how hard to try the network. A
// downloaded manifest still wins over it.
Task<> LevelCinematicService::FetchManifestInternalAsync() {
  std::optional<Manifest> cached = LoadCachedManifest();
  std::optional<Manifest> downloaded;
  if (_manifestUrl.empty()) {
    Log::Error("{} Manifest URL is not set. Attempting to use cached manifest.", kPrefix);
  } else {
    Log::Info("{} Fetching cinematic manifest from: {}", kPrefix, _manifestUrl);
    // With a copy at hand one try is enough. Without one there are up to three tries, with waits
    // of 2 and 4 seconds between them.
    downloaded = co_await DownloadManifestWithRetryAsync(cached ? 1 : MANIFEST_DOWNLOAD_MAX_RETRIES,
                                                         MANIFEST_RETRY_INITIAL_DELAY_MS);
  }
  if (downloaded) {
    _cinematicDictionary = std::move(downloaded);
    Log::Info("{} Manifest fetched successfully. {} levels registered.", kPrefix,
              _cinematicDictionary->size());
  } else if (cached) {
    _cinematicDictionary = std::move(cached);
    Log::Info("{} Loaded manifest from cache. {} levels registered.", kPrefix,
              _cinematicDictionary->size());
  } else {
    throw InvalidOperationError("Manifest unavailable: download failed and no cached copy exists.");
  }
}

// A file that parses but holds no acceptable list is deleted. One that cannot be read or parsed is
// only logged and stays until a later download replaces it. Both count as having no copy.
std::optional<LevelCinematicService::Manifest> LevelCinematicService::LoadCachedManifest() {
  if (!FileExists(ManifestCachePath)) return std::nullopt;
  try {
    std::optional<Manifest> manifest = CinematicManifest::DeserializeToDictionary(
        ReadOwnFile(ManifestCachePath, kMaxManifestBytes));
    if (manifest) return manifest;
    Log::Error("{} Cached manifest is invalid. Deleting cache.", kPrefix);
    std::filesystem::remove(ManifestCachePath);
  } catch (const std::exception& error) {
    Log::Error("{} Failed to load cached manifest: {}", kPrefix, error.what());
  }
  return std::nullopt;
}

Task<std::optional<LevelCinematicService::Manifest>>
LevelCinematicService::DownloadManifestWithRetryAsync(int tries, int initialDelayMs) {
  // Waits are in seconds and double after each failure: 2000 ms gives 2, then 4.
  double delay = initialDelayMs / 1000.0;
  for (int attempt = 1;; ++attempt) {
    std::optional<Manifest> manifest = co_await TryDownloadManifestAsync();
    if (manifest) {
      Log::Info("{} Manifest download succeeded after {} attempt(s).", kPrefix, attempt);
      co_return manifest;
    }
    // Tested before the wait, so the last failure returns without delay. Because the test follows
    // the download, at least one try is made whatever the limit.
    if (attempt >= tries) co_return std::nullopt;
    Log::Error("{} Manifest download failed (attempt {}/{}). Retrying in {:.1f} seconds...",
               kPrefix, attempt, tries, delay);
    co_await DelayRealtime(delay);
    delay *= 2;
  }
}

// Bad status, unusable text and thrown errors all come back as none, so the retry loop handles
// them alike.
Task<std::optional<LevelCinematicService::Manifest>>
LevelCinematicService::TryDownloadManifestAsync() {
  try {
    const HttpResponse response =
        co_await Http::SendAsync({.url = _manifestUrl,
                                  .timeoutSeconds = MANIFEST_DOWNLOAD_TIMEOUT_SECONDS,
                                  .maxBodyBytes = kMaxManifestBytes});
    if (!response.IsSuccess()) {
      Log::Error("{} Failed to fetch manifest: HTTP {}", kPrefix, response.status);
      co_return std::nullopt;
    }
    std::optional<Manifest> manifest = CinematicManifest::DeserializeToDictionary(response.body);
    if (!manifest) {
      Log::Error("{} Failed to parse manifest JSON.", kPrefix);
      co_return std::nullopt;
    }
    // Saved only after it has parsed, so a bad response does not replace a usable copy. The body
    // is stored as received, and the next start reads it through the same parser.
    SaveManifestToCache(response.body);
    co_return manifest;
  } catch (const std::exception& error) {
    Log::Error("{} Error fetching manifest: {}", kPrefix, error.what());
  }
  co_return std::nullopt;
}

// A failed save is only logged, because the manifest in memory can still be used. The atomic write
// keeps an interrupted save from leaving half a file.
void LevelCinematicService::SaveManifestToCache(const std::string& json) {
  try {
    WriteFileAtomically(ManifestCachePath, json);
    Log::Info("{} Manifest cache updated at: {}", kPrefix, ManifestCachePath.string());
  } catch (const std::exception& error) {
    Log::Error("{} Failed to save manifest cache: {}", kPrefix, error.what());
  }
}

Task<> LevelCinematicService::UpdateCacheAsync(std::vector<std::string> upcomingLevelIds) {
  if (!_isInitialized) {
    Log::Error(
        "{} UpdateCacheAsync called before service was initialized. Call InitializeAsync() first.",
        kPrefix);
    co_return;
  }
  // A call during a running update is dropped, not queued: its ids are not remembered, and the
  // window moves on with the next call after the update ends.
  if (_isUpdatingCache) {
    Log::Info("{} Cache update already in progress, skipping.", kPrefix);
    co_return;
  }
  // Set before the first suspension, so that a call arriving while downloads are awaited sees it.
  _isUpdatingCache = true;
  if (_cacheUpdateCts) _cacheUpdateCts->Cancel();
  _cacheUpdateCts.emplace();
  const CancellationToken token = _cacheUpdateCts->Token();
  co_await RunCacheUpdateAsync(std::move(upcomingLevelIds), token);
  // Reached after a cancelled or failed update too, since RunCacheUpdateAsync catches those errors
  // itself.
  _isUpdatingCache = false;
  _cacheUpdateCts.reset();
}

// First sorts the levels into cached ones and ones to download, then deletes, then downloads in
// the order of the ids. With clips for levels 1 to 5 and only level 2 cached, levels 1 and 3 are
// chosen; at level 4 the count is 1 + 2 = 3, so 4 and 5 are passed over.
Task<> LevelCinematicService::RunCacheUpdateAsync(std::vector<std::string> ids,
                                                  CancellationToken token) {
  try {
    Log::Info("{} Starting cache update for {} upcoming levels...", kPrefix, ids.size());
    if (!_cinematicDictionary) {
      Log::Error("{} Manifest not loaded, cannot update cache.", kPrefix);
      co_return;
    }
    std::set<std::string> keep;
    std::set<std::string> cachedLevels;
    std::vector<LevelCinematicInfo> toDownload;
    for (const std::string& id : ids) {
      const auto found = _cinematicDictionary->find(id);
      if (found == _cinematicDictionary->end() || !found->second.HasAnyCinematic()) continue;
      const LevelCinematicInfo& entry = found->second;
      // A video the level does not have counts as done, so a level with only an intro is complete
      // once that intro is cached.
      const bool introDone = !entry.HasIntro() || _videoCache->IsVideoCached(*entry.Intro);
      const bool outroDone = !entry.HasOutro() || _videoCache->IsVideoCached(*entry.Outro);
      // Names are kept before the limit is applied, so a video already on the device for a later
      // level in the list is not deleted.
      if (entry.HasIntro()) keep.insert(*entry.Intro);
      if (entry.HasOutro()) keep.insert(*entry.Outro);
      if (introDone && outroDone) {
        cachedLevels.insert(id);
        continue;
      }
      // Goes on instead of leaving the loop, so that the names of the remaining levels still reach
      // the keep list.
      if (cachedLevels.size() + toDownload.size() >= MAX_CACHED_LEVEL_COUNT) continue;
      toDownload.push_back(entry);
    }
    token.ThrowIfCancelled();
    // Deleting comes before downloading, so old videos make room for new ones. It also happens
    // when there is nothing to download.
    Log::Info("{} Cleaned up {} old video(s).", kPrefix, _videoCache->DeleteVideosNotInList(&keep));
    token.ThrowIfCancelled();
    if (toDownload.empty()) {
      Log::Info("{} All target level cinematics are already cached.", kPrefix);
      co_return;
    }
    Log::Info("{} Downloading cinematics for {} level(s). Total cached levels will be: {}/{}",
              kPrefix, toDownload.size(), toDownload.size() + cachedLevels.size(),
              MAX_CACHED_LEVEL_COUNT);
    for (const LevelCinematicInfo& entry : toDownload) {
      token.ThrowIfCancelled();
      Log::Info("{} Downloading cinematics for level '{}'...", kPrefix, entry.LevelId);
      // The result is not used: a failed download is logged by DownloadCinematicAsync, and the
      // loop goes on with the next video.
      if (entry.HasIntro()) co_await DownloadCinematicAsync(*entry.Intro, token);
      if (entry.HasOutro()) co_await DownloadCinematicAsync(*entry.Outro, token);
    }
    Log::Info("{} Cache update finished.", kPrefix);
  } catch (const CancelledError&) {
    Log::Info("{} Cache update was cancelled.", kPrefix);
  } catch (const std::exception& error) {
    Log::Error("{} Cache update failed: {}", kPrefix, error.what());
  }
}

Task<bool> LevelCinematicService::DownloadCinematicAsync(std::string fileName,
                                                         CancellationToken token) {
  const std::optional<std::filesystem::path> path =
      co_await _videoCache->GetVideoAsync(fileName, {}, {}, token);
  if (path) {
    Log::Info("{} Download complete: {}", kPrefix, fileName);
    co_return true;
  }
  Log::Error("{} Failed to download: {}", kPrefix, fileName);
  co_return false;
}

// Gives a path only for a video already on the device. A level or clip missing from the manifest
// is logged as an error, while a clip merely not downloaded yet gives none without a message, so
// callers can ask HasCinematic first to keep the log quiet.
std::optional<std::filesystem::path> LevelCinematicService::GetCachedCinematicVideo(
    const std::string& levelId, CinematicType type) {
  if (!_isInitialized) {
    Log::Error("{} GetCachedCinematicVideo called before initialization.", kPrefix);
    return std::nullopt;
  }
  if (!_cinematicDictionary) {
    Log::Error("{} Manifest not loaded.", kPrefix);
    return std::nullopt;
  }
  const auto found = _cinematicDictionary->find(levelId);
  if (found == _cinematicDictionary->end()) {
    Log::Error("{} Level '{}' not found in manifest.", kPrefix, levelId);
    return std::nullopt;
  }
  if (!found->second.HasCinematic(type)) {
    Log::Error("{} No {} cinematic found for level '{}'.", kPrefix, TypeName(type), levelId);
    return std::nullopt;
  }
  std::filesystem::path local;
  if (!_videoCache->IsVideoCached(*found->second.GetCinematicFileName(type), &local))
    return std::nullopt;
  return local;
}

// Answers from the manifest alone, so true does not mean that the video is on the device. An
// unknown level or a service not yet initialized gives false without a log entry.
bool LevelCinematicService::HasCinematic(const std::string& levelId, CinematicType type) {
  if (!_isInitialized || !_cinematicDictionary) return false;
  const auto found = _cinematicDictionary->find(levelId);
  return found != _cinematicDictionary->end() && found->second.HasCinematic(type);
}

}  // namespace pondero

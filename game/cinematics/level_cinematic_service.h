/*
 * Sets out the contract between the level flow and its source of videos, and the implementation
 * that uses the network and the disk. Callers await InitializeAsync first, then pass the ids of
 * coming levels to UpdateCacheAsync, and use the two plain lookups at any time after that. The
 * lookups are not tasks: they answer from what is already loaded, so a caller never waits on the
 * network for them.
 */
#pragma once

#include <memory>

#include "game/cinematics/cinematic_manifest.h"
#include "game/cinematics/video_cache.h"

namespace pondero {

class ILevelCinematicService {
 public:
  virtual ~ILevelCinematicService() = default;
  virtual Task<> InitializeAsync() = 0;
  virtual Task<> UpdateCacheAsync(std::vector<std::string> upcomingLevelIds) = 0;
  // None means there is no local video to play, whatever the reason.
  virtual std::optional<std::filesystem::path> GetCachedCinematicVideo(const std::string& levelId,
                                                                       CinematicType type) = 0;
  // Tells whether a clip is listed for the level, not whether it can be played yet.
  virtual bool HasCinematic(const std::string& levelId, CinematicType type) = 0;
};

// Reads the manifest from the content server (or the copy kept beside the videos) and keeps the
// videos of the next few levels on the device, deleting those no longer wanted.
class LevelCinematicService final : public ILevelCinematicService, public Owner {
 public:
  static constexpr std::string_view LOG_PREFIX = "[LevelCinematicService]";
  static constexpr std::string_view MANIFEST_PATH =
      "/pondero/Content/LevelCinematics/cinematic_manifest.json";
  static constexpr std::string_view MANIFEST_CACHE_FILE_NAME = "cinematic_manifest.json";
  // Limits how many levels are chosen for download, counting those already cached. The list of ids
  // passed in may be longer.
  static constexpr int MAX_CACHED_LEVEL_COUNT = 3;
  // Counts all tries, the first included, so 3 means at most two waits.
  static constexpr int MANIFEST_DOWNLOAD_MAX_RETRIES = 3;
  static constexpr int MANIFEST_RETRY_INITIAL_DELAY_MS = 2000;
  static constexpr int MANIFEST_DOWNLOAD_TIMEOUT_SECONDS = 15;
  // 1 << 20 is 1,048,576 bytes; the limit applies to the download and to reading the stored copy.
  static constexpr size_t kMaxManifestBytes = 1 << 20;

  // `manifestUrl` may be empty: the copy on the device is used then.
  LevelCinematicService(VideoCacheConfig cinematicConfig, std::string manifestUrl);
  ~LevelCinematicService() override;

  Task<> InitializeAsync() override;
  Task<> UpdateCacheAsync(std::vector<std::string> upcomingLevelIds) override;
  std::optional<std::filesystem::path> GetCachedCinematicVideo(const std::string& levelId,
                                                               CinematicType type) override;
  bool HasCinematic(const std::string& levelId, CinematicType type) override;

  // Empty until InitializeAsync builds it from the cache folder's name.
  std::filesystem::path ManifestCachePath;
  std::shared_ptr<VideoCache> Cache() const { return _videoCache; }

 private:
  using Manifest = std::map<std::string, LevelCinematicInfo>;

  Task<> FetchManifestInternalAsync();
  std::optional<Manifest> LoadCachedManifest();
  Task<std::optional<Manifest>> DownloadManifestWithRetryAsync(int tries, int initialDelayMs);
  Task<std::optional<Manifest>> TryDownloadManifestAsync();
  void SaveManifestToCache(const std::string& json);
  Task<> RunCacheUpdateAsync(std::vector<std::string> ids, CancellationToken token);
  Task<bool> DownloadCinematicAsync(std::string fileName, CancellationToken token);

  // Declared before _videoCache, so it is destroyed after the service's own reference to the
  // cache, which was given this member's address.
  VideoCacheConfig _cinematicConfig;
  std::string _manifestUrl;
  std::shared_ptr<VideoCache> _videoCache;
  // None until a fetch succeeds, which is different from an empty map: that is a valid manifest
  // without levels.
  std::optional<Manifest> _cinematicDictionary;
  bool _isInitialized = false, _isUpdatingCache = false;
  std::optional<CancellationSource> _cacheUpdateCts;
  // Holds the fetch while it runs, and is emptied on failure so that initialization can be
  // repeated.
  std::optional<Task<>> _initializationTask;
};

}  // namespace pondero

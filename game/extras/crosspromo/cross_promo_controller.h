#pragma once

#include <memory>

#include "game/cinematics/video_cache.h"
#include "game/extras/crosspromo/cross_promo_list.h"

namespace pondero {

// Reads the list of the makers' other games from the content server, in the player's language
// where there is one, and keeps their videos in a cache, a few ahead of what the screens show.
class CrossPromoController final : public Owner {
 public:
  static constexpr int MAX_DOWNLOAD_ATTEMPTS = 10;
  static constexpr int MAX_NUMBER_OF_BUFFERED_VIDEOS = 3;
  static constexpr double kRetrySeconds = 0.3;
  static constexpr size_t kMaxListBytes = 64 << 10;

  // The one controller, while there is one.
  static CrossPromoController* Instance();

  // `contentBase` holds cross/android/ and cross/video/; the list is `remoteGameFilename`.
  CrossPromoController(std::string contentBase, std::string remoteGameFilename,
                       std::string languageCode, size_t maxVideoBytes = 32 << 20);
  ~CrossPromoController() override;

  void Init();
  bool IsInitialized() const { return _isInitialized; }
  // The next game to show, once its video is here; none, and nothing moves on, before.
  std::optional<VideoClipInformation> GetVideClipInformation();
  const std::vector<VideoClipInformation>& Games() const { return _videoClipInformations; }
  bool HasFinished() const { return _finished; }

 private:
  Task<> ReadGameFile(std::string location);
  Task<> DownloadVideoClips();
  std::string ListLocation(bool withLanguage) const;

  std::string _contentBase, _remoteGameFilename, _languageCode;
  VideoCacheConfig _cacheConfig;
  std::shared_ptr<VideoCache> _cache;
  bool _isInitialized = false, _finished = false;
  std::vector<VideoClipInformation> _videoClipInformations;
  size_t _currentVideoClipIndex = 0;
  int _numberOfVideosBuffered = 0;
  int _recursionCount = 0;
};

}  // namespace pondero

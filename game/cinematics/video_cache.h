#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/cinematics/video_cache_config.h"
#include "game/libs/prelude.h"

namespace pondero {

// Video files from the content server, kept in a folder of the data folder: each downloaded once,
// however many ask for it at once, into a temporary file that takes its place only when whole.
// A name that is not a plain file name with an allowed extension is refused by every operation,
// so nothing from a manifest reaches another folder.
class VideoCache : public Owner {
 public:
  static constexpr std::string_view TEMP_FILE_EXTENSION = ".tmp";
  using Progress = std::function<void(float)>;

  // Throws ArgumentError for a missing or unsafe folder name.
  explicit VideoCache(const VideoCacheConfig* config);
  ~VideoCache() { Dispose(); }
  VideoCache(const VideoCache&) = delete;
  VideoCache& operator=(const VideoCache&) = delete;

  // The local path of the whole file, or none.
  Task<std::optional<std::filesystem::path>> GetVideoAsync(std::string videoFileName,
                                                           std::string cdnUrl = {},
                                                           Progress progress = {},
                                                           CancellationToken token = {});
  bool IsVideoCached(const std::string& videoFileName, std::filesystem::path* localPath = nullptr);
  bool DeleteVideo(const std::string& videoFileName);
  int DeleteVideosNotInList(const std::set<std::string>* keep);
  int DeleteAllVideos() { return DeleteVideosNotInList(nullptr); }
  int64_t GetCacheSize();
  int GetCacheFileCount();
  void Dispose();

  const std::filesystem::path& Folder() const { return _videoFolderPath; }
  std::string GetFullCdnUrl(const std::string& cdnUrl, const std::string& fileName) const;

 private:
  using Download = Task<std::optional<std::filesystem::path>>;

  Download DownloadVideoInternal(std::string url, std::string fileName, Progress progress,
                                 CancellationToken token);
  void CleanupTempFiles();
  static bool IsValidName(const std::string& name);
  bool HasValidVideoExtension(const std::string& fileName, bool quiet = false) const;
  // A plain file name with an allowed extension.
  bool IsSafeVideoName(const std::string& fileName) const;
  static bool IsValidVideoFile(const std::filesystem::path& path);
  static bool HasSufficientDiskSpace() { return true; }
  std::filesystem::path GetLocalPath(const std::string& fileName) const;
  std::filesystem::path GetTempPath(const std::string& fileName) const;
  // The video files of the folder, temporary ones left out.
  std::vector<std::filesystem::path> VideoFiles() const;

  std::string _logPrefix;
  std::string _cdnBaseUrl;
  std::filesystem::path _videoFolderPath;
  int64_t _minRequiredDiskSpace = 0;
  int _downloadTimeout = 0;
  size_t _maxVideoBytes = 0;
  std::vector<std::string> _allowedVideoExtensions;
  std::map<std::string, Download> _activeDownloads;
  std::shared_ptr<bool> _disposed = std::make_shared<bool>(false);
};

}  // namespace pondero

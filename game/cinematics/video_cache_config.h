#pragma once

#include <string>
#include <vector>

namespace pondero {

// What a video cache keeps, where, and from where it downloads.
struct VideoCacheConfig {
  std::string cdnBaseUrl;       // Empty when callers always give a full address.
  std::string cacheFolderName;  // In the data folder, such as "Cinematics".
  int minRequiredDiskSpaceMb = 0;
  int downloadTimeout = 0;  // Seconds; 0 for none.
  std::vector<std::string> allowedExtensions{"mp4", "webm"};
  // A larger reply is refused rather than written, as no clip of ours comes near it.
  size_t maxVideoBytes = 32 << 20;

  const std::string& CdnBaseUrl() const { return cdnBaseUrl; }
  const std::string& CacheFolderName() const { return cacheFolderName; }
  int MinRequiredDiskSpaceMb() const { return minRequiredDiskSpaceMb; }
  int DownloadTimeout() const { return downloadTimeout; }
  const std::vector<std::string>& AllowedExtensions() const { return allowedExtensions; }
};

}  // namespace pondero

#pragma once

#include <cstdint>
#include <utility>

namespace pondero {

// Tells when a count of bytes has stood still for too long. Time in which nobody looked, as while
// the game was in the background, does not count.
class DownloadStallWatch final {
 public:
  static constexpr double MAX_READING_GAP_SECONDS = 1;

  explicit DownloadStallWatch(double stallSeconds) : _stallSeconds(stallSeconds) {}

  bool IsStalled(int64_t downloadedBytes, double now) {
    const double gap = now - std::exchange(_lastReadingAt, now);
    if (downloadedBytes > _lastDownloadedBytes) {
      _lastDownloadedBytes = downloadedBytes;
      _lastProgressAt = now;
      return false;
    }
    if (gap > MAX_READING_GAP_SECONDS) _lastProgressAt += gap;
    return now - _lastProgressAt >= _stallSeconds;
  }

 private:
  double _stallSeconds;
  int64_t _lastDownloadedBytes = -1;
  double _lastProgressAt = 0, _lastReadingAt = 0;
};

}  // namespace pondero

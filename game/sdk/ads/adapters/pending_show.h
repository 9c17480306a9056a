#pragma once

#include <optional>
#include <utility>

#include "game/sdk/ads/ad_types.h"

namespace pondero {

inline void Report(const AdResultCallback& callback, RewardedAdResult result) {
  if (callback) callback(result);
}

// The caller of the show in progress, who hears exactly one result.
class PendingShow {
 public:
  bool IsWaiting() const { return _callback.has_value(); }
  void Begin(AdResultCallback callback) { _callback = std::move(callback); }

  void Finish(RewardedAdResult result) {
    // Cleared first: the caller may start its next show from inside the callback.
    if (auto callback = std::exchange(_callback, std::nullopt)) Report(*callback, result);
  }

 private:
  std::optional<AdResultCallback> _callback;
};

}  // namespace pondero

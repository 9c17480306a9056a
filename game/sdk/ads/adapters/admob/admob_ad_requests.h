#pragma once

#include "engine/base/seam.h"
#include "game/libs/prelude.h"
#include "platform/ads/ad_network.h"

namespace pondero {

inline platform::IAdNetwork& AdNetwork() { return Seam<platform::IAdNetwork>(); }

// Builds the requests for the ad network, marked for restricted data processing while the player
// has opted out of the sale of personal data.
class AdMobAdRequests {
 public:
  static constexpr auto RestrictedDataProcessingKey = "rdp";

  static platform::AdRequest Create();
};

}  // namespace pondero

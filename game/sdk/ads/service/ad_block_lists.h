#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json_fields.h"
#include "game/libs/prelude.h"

// The two remote documents that keep an ad network, or one of its formats, off some devices:
//   {"Admob": {"all": "Model A, Model B", "banner": "Model C"}}
//   {"Admob": {"banner": ["0-2048"], "rewarded": {"all": ["0-1024"], "rewarded_2": ["0-3072"]}}}
namespace pondero {

// Model names, separated by commas.
struct DeviceModels {
  std::string All, Banner, Inter, Rewarded;
  JSON_FIELDS(All, Banner, Inter, Rewarded)

  bool Blocks(std::string_view model, std::string_view adType) const;
};

// Ranges of megabytes, both ends included.
struct RamLimits {
  using Ranges = std::vector<std::string>;
  using RangesBySlot = std::map<std::string, std::optional<Ranges>>;

  Ranges All, Banner;
  RangesBySlot Inter, Rewarded;
  JSON_FIELDS(All, Banner, Inter, Rewarded)

  // Throws if the answer rests on a slot whose list is null.
  bool Blocks(int ramMb, std::string_view adType, int adIndex) const;
};

template <class Limits>
struct BlockedByNetwork {
  Limits Admob, Applovin, AmazonAps, Odeeo, ImmersiveAds, AppOpen, AudioMob, AdInMo, PlayGap;
  JSON_FIELDS(Admob, Applovin, AmazonAps, Odeeo, ImmersiveAds, AppOpen, AudioMob, AdInMo, PlayGap)

  // An unknown network has no limits.
  const Limits& Of(std::string_view adNetwork) const;
};

using DeviceBlocked = BlockedByNetwork<DeviceModels>;
using RamBlocked = BlockedByNetwork<RamLimits>;

}  // namespace pondero

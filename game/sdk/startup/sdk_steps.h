#pragma once

#include <optional>
#include <vector>

#include "game/sdk/ads/service/tarvo_ad_settings.h"
#include "game/sdk/startup/sdk_init_config.h"

namespace pondero {

// A step's id is its name here.
enum class SdkId {
  CmpAtt = 0,
  AdManager = 2,
  Firebase,
  AdjustPart1,
  AdjustPart2,
  Facebook,
  TarvoApi,
  RemoteConfig,
};
ENUM_NAMES(SdkId, CmpAtt, AdManager, Firebase, AdjustPart1, AdjustPart2, Facebook, TarvoApi,
           RemoteConfig)

inline constexpr int RemoteConfigWaitTimeoutMs = 5000;
// How long an SDK may stay silent before its step fails and the rest go on without it.
inline constexpr int kSdkStartTimeoutMs = 20'000;

// The steps that start the outside SDKs, and what each waits for.
std::vector<SDKInitConfig> SdkSteps(std::optional<TarvoAdSettings> adSettings);

}  // namespace pondero

#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/app_config.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"
#include "game/sdk/startup/tarvo_config.h"

namespace pondero {

// The identifiers that tie this build to its accounts: content/sdk/settings.json, under whatever
// the "sdk" section of the configuration replaces. Read with Config<SdkSettings>().
struct SdkSettings {
  static constexpr std::string_view kSection = "sdk";

  SdkSettings();

  TarvoConfigAsset app;
  TarvoAdSettings ads;
  std::string immersiveAdUnitId;
  std::vector<std::string> testDeviceHashedIds;
  std::map<int, std::string> levelEventTokens;
  JSON_FIELDS(app, ads, immersiveAdUnitId, testDeviceHashedIds, levelEventTokens)
};

}  // namespace pondero

#pragma once

#include "engine/base/app_config.h"
#include "platform/ads/ad_types.h"
#include "platform/local/sdk_start.h"

namespace platform {

// How one of the two ad stand-ins behaves.
struct LocalAdSource {
  struct Fill {
    bool banner = true, interstitial = true, rewarded = true, appOpen = true, inGame = true;
    JSON_FIELDS(banner, interstitial, rewarded, appOpen, inGame)
  };

  static inline const AdError kNoFill{204, "No fill."};
  static inline const AdError kCannotShow{500, "The ad could not be shown."};

  SdkStart start = SdkStart::Ok;
  double delay = 0.2;  // seconds, for the start and for each load
  Fill fill;
  bool showFails = false;
  JSON_FIELDS(start, delay, fill, showFails)

  bool Fills(AdFormat format) const {
    const bool byFormat[] = {fill.banner, fill.interstitial, fill.rewarded, fill.appOpen};
    return byFormat[static_cast<int>(format)];
  }
};

struct LocalAdSettings {
  static constexpr std::string_view kSection = "ads";

  LocalAdSource first;   // the mediation SDK
  LocalAdSource second;  // the ad network
  float interstitialSeconds = 5;
  float rewardedSeconds = 3;
  JSON_FIELDS(first, second, interstitialSeconds, rewardedSeconds)
};

}  // namespace platform

/*
 * Gives the MAX adapter, its banner and its full-screen slots one common view of the options, the
 * start parameters and the initialization state, along with access to the mediation SDK.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/seam.h"
#include "game/sdk/ads/ad_types.h"
#include "game/sdk/ads/adapters/max/max_ad_adapter_options.h"
#include "platform/ads/mediation_sdk.h"

namespace pondero {

inline platform::IMediationSdk& MediationSdk() { return Seam<platform::IMediationSdk>(); }

struct MaxStartOptions {
  platform::BannerPosition bannerPosition = platform::BannerPosition::BottomCenter;
  bool initializeBannerView = true;
  bool initializeInterstitialAd = true;
  std::optional<Color> bannerBackgroundColor;
  std::function<void(bool isMuted)> audioMuteStateSetter;
  bool cmpDoNotSell = false;
};

// What a MaxAdAdapter shares with its banner and its two full-screen slots.
struct MaxContext {
  // The network name under which the banner and the slots ask AdBlockHelper whether their ad type
  // is blocked.
  static constexpr auto kBlockListNetwork = "applovin";

  MaxAdAdapterOptions options;
  MaxStartOptions start;
  InitState state = InitState::NotInitialized;

  bool IsInitialized() const { return state == InitState::Initialized; }
  // Does nothing if the game passed no setter, so callers need not check for one.
  void SetMuted(bool isMuted) const {
    if (start.audioMuteStateSetter) start.audioMuteStateSetter(isMuted);
  }
};

}  // namespace pondero

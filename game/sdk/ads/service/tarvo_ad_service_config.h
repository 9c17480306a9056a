#pragma once

#include <functional>

#include "game/sdk/ads/adapters/admob/app_open_ad_adapter.h"
#include "game/sdk/ads/service/ad_block_helper.h"
#include "game/sdk/overridable_config.h"
#include "platform/ads/mediation_sdk.h"

namespace pondero {

using platform::BannerPosition;

// Everything that the ad service asks its host. An absent getter sets no limit.
struct TarvoAdServiceConfig : OverridableConfig<TarvoAdServiceConfig> {
  // The block lists and app-open ads follow the SDK's own remote values by default.
  TarvoAdServiceConfig();

  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  Color bannerBackgroundColor{1, 1, 1, 0};
  std::function<bool()> shouldLoadBannerViewGetter;
  std::function<bool()> shouldShowBannerViewGetter;
  std::function<bool()> shouldLoadInterstitialGetter;
  std::function<bool()> shouldShowInterstitialGetter;
  std::function<int()> interstitialShowIntervalGetter;  // seconds
  std::function<void(bool isMuted)> audioMuteAction;
  bool cmpDoNotSell;
  AdBlockHooks blockLists;
  AppOpenAdHooks appOpen;
};

using ITarvoAdServiceConfigApplier = IConfigApplier<TarvoAdServiceConfig>;

}  // namespace pondero

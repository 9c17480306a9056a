#pragma once

#include <optional>

#include "game/sdk/ads/mediation/abstract_ad_mediation.h"

namespace pondero {

// The one door to the ad layer. It starts the mediation once, when consent allows, and until then
// answers every question with "no".
class TarvoAdService {
 public:
  static inline Event<> OnReady;  // The mediation exists, and takes requests.
  static inline Event<> BannerAdShown;
  static inline Event<> BannerAdHidden;
  static inline Event<> BannerAdClicked;
  static inline Event<> OnRewardedAdLoaded;
  static inline Event<> OnInterstitialAdClosed;
  static inline Event<> OnAdMobInitialized;
  static inline IsolatedEvent<platform::MediatedAdInfo> OnMaxAdRevenuePaid;
  static inline IsolatedEvent<AdMobPaidEvent> OnAdMobAdRevenuePaid;

  static void InitAdManager(const std::optional<TarvoAdSettings>& settings);
  static void DeferInitUntilConsent(const std::optional<TarvoAdSettings>& settings);

  static Ref<AbstractAdMediation> AdMediation();
  static bool IsAdManagerInitialized() { return static_cast<bool>(AdMediation()); }
  static bool IsBannerViewVisible();
  static bool ShouldDisplayBannerView();
  static bool IsInterstitialAdReady();
  static bool IsRewardedAdReady();
  static std::optional<bool> IsInterstitialLoadedForQa();

  static void ShowBanner();
  static void HideBanner();
  static void DestroyBanner();

  // A rewarded ad answers true only when its reward was earned.
  static void ShowInterstitial(AdShownCallback onComplete);
  static void ShowRewardedAd(AdShownCallback onComplete);
  static Task<bool> ShowInterstitialAsync(AdShownCallback onComplete = nullptr);
  static Task<bool> ShowRewardedAdAsync(AdShownCallback onComplete = nullptr);
};

}  // namespace pondero

#pragma once

#include <optional>
#include <string>

#include "engine/async/task.h"
#include "game/sdk/ads/adapters/admob/admob_adapter_base.h"
#include "game/sdk/ads/service/tarvo_ad_service_config.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"

namespace pondero {

// Decides for each format which network's adapter shows the ad. The rules that do not depend on
// the networks are kept here: the game's gate, the cooldown and the banner wish.
class AbstractAdMediation : public Owner {
 public:
  Event<> AdMobInitialized;
  Event<AdMobPaidEvent> AdMobAdPaid;
  Event<> InterstitialAdClosed;
  Event<> RewardedAdLoaded;
  Event<> BannerAdShown;
  Event<> BannerAdHidden;
  Event<> BannerAdClicked;
  Event<> AnyBannerAdLoadFailed;
  Event<> AdMobBannerAdLoadFailed;

  void Init(const TarvoAdSettings& settings, const TarvoAdServiceConfig& config);

  // A banner that loads later is shown while the wish lasts.
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  bool IsBannerViewVisible() const { return _isBannerViewVisible; }
  bool ShouldDisplayBannerView() const { return _shouldDisplayBannerView; }

  virtual bool IsInterstitialLoaded() const = 0;
  bool ShouldShowInterstitial() const;
  bool IsInterstitialAdReady() const { return !GetInterstitialBlockReason(); }
  std::optional<std::string> GetInterstitialBlockReason() const;
  void ShowInterstitial(AdShownCallback interstitialCallback);
  Task<bool> ShowInterstitialAsync();

  virtual bool IsRewardedAdReady() const = 0;
  // True only when the reward was earned.
  void ShowRewardedAd(AdShownCallback onComplete);
  Task<bool> ShowRewardedAdAsync();

  static platform::AdPosition ToAdMobPosition(BannerPosition position);

 protected:
  virtual void StartAdapters() = 0;
  virtual bool TryShowLoadedBanner() = 0;
  virtual void HideBanners() = 0;
  virtual void DestroyBanners() = 0;
  virtual void ShowLoadedInterstitial(AdShownCallback onComplete) = 0;
  // The backfill is asked only when the first choice showed nothing.
  virtual void ShowFirstRewardedAd(AdResultCallback callback) = 0;
  virtual void ShowBackfillRewardedAd(AdResultCallback callback) = 0;

  AdMobStartOptions AdMobStart() const;
  void ListenTo(AdMobAdapterBase& adapter);
  // Throws until Initialize has been given one.
  const TarvoAdServiceConfig& Config() const;

  std::optional<TarvoAdServiceConfig> _config;

 private:
  bool IsInterstitialAllowedByGame() const;
  bool IsInterstitialCooldownOver() const;
  void OnAdMobAdPaid(const AdMobPaidEvent& paid);

  std::optional<double> _lastInterstitialShownTime;
  bool _isBannerViewVisible = false;
  bool _shouldDisplayBannerView = false;
};

}  // namespace pondero

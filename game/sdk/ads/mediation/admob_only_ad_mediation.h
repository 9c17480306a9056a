#pragma once

#include "game/sdk/ads/adapters/admob/admob_ad_adapter.h"
#include "game/sdk/ads/adapters/admob/admob_backfill_ad_adapter.h"
#include "game/sdk/ads/mediation/abstract_ad_mediation.h"

namespace pondero {

// Serves every format from the ad network alone: preloaded ads first, the backfill's second.
class AdmobOnlyAdMediation : public AbstractAdMediation {
 public:
  bool IsInterstitialLoaded() const override;
  bool IsRewardedAdReady() const override;

 private:
  void StartAdapters() override;
  void OnPreloadInitialized();

  bool TryShowLoadedBanner() override { return _preload.TryShowBannerView(); }
  void HideBanners() override { _preload.Banner().HideBannerView(); }
  void DestroyBanners() override { _preload.Banner().DestroyBannerView(); }
  void ShowLoadedInterstitial(AdShownCallback onComplete) override;
  void ShowFirstRewardedAd(AdResultCallback callback) override;
  void ShowBackfillRewardedAd(AdResultCallback callback) override;

  AdMobAdAdapter _preload;
  // Has nothing ready until it is started, which is once the preload adapter is up.
  AdMobBackfillAdAdapter _backfill;
};

}  // namespace pondero

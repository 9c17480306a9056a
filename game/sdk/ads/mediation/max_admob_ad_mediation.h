#pragma once

#include "game/sdk/ads/adapters/admob/admob_backfill_ad_adapter.h"
#include "game/sdk/ads/adapters/max/max_ad_adapter.h"
#include "game/sdk/ads/mediation/abstract_ad_mediation.h"

namespace pondero {

// The mediation SDK is the first choice for every format, and the ad network's backfill takes over
// when it cannot deliver. The settings can switch either off.
class MaxAdmobAdMediation : public AbstractAdMediation {
 public:
  Event<> MaxAdInitialized;
  Event<> MaxBannerAdLoadFailed;
  Event<platform::MediatedAdInfo> MaxAdRevenuePaid;

  // Every network that is switched on has started.
  bool HasInit() const;
  // Empty while that network is switched off.
  Ref<MaxAdAdapter> MaxAdapter() const { return _max.get(); }

  bool IsInterstitialLoaded() const override;
  bool IsRewardedAdReady() const override;

 private:
  void StartAdapters() override;
  void StartBackfill();
  void StartMax();
  void OnMaxAdRevenuePaid(const platform::MediatedAdInfo& info);

  bool TryShowLoadedBanner() override;
  void HideBanners() override;
  void DestroyBanners() override;
  void ShowLoadedInterstitial(AdShownCallback onComplete) override;
  void ShowFirstRewardedAd(AdResultCallback callback) override;
  void ShowBackfillRewardedAd(AdResultCallback callback) override;

  std::unique_ptr<MaxAdAdapter> _max;
  std::unique_ptr<AdMobBackfillAdAdapter> _backfill;
};

}  // namespace pondero

#pragma once

#include <vector>

#include "game/sdk/ads/adapters/admob/admob_adapter_base.h"
#include "game/sdk/ads/adapters/admob/admob_backfill_slot.h"

namespace pondero {

// Stands in when the first source has no ad. It loads one ad at a time for each unit; of its
// rewarded units the first that is ready is shown.
class AdMobBackfillAdAdapter : public AdMobAdapterBase {
 public:
  // For an orchestrating mediation. Each comes after the caller has heard the result.
  Event<> InterstitialAdClosed;
  Event<> InterstitialAdFailedToShow;
  Event<> RewardedAdClosed;
  Event<> RewardedAdFailedToShow;

  AdMobBackfillAdAdapter();

  // Starts beside an adapter that has already started the SDK, and goes without a banner.
  void InitWithoutMobileAdsInitialization(const AdMobStartOptions& start);

  static std::string InterstitialAdUnitId();
  // In order of preference, each once.
  static std::vector<std::string> RewardedAdUnitIds();

  bool IsInterstitialReady() const { return _interstitial && _interstitial->IsReady(); }
  bool IsRewardedReady() const;
  void RequestInterstitialAd();
  void DestroyInterstitialAd();
  void ShowInterstitial(AdShownCallback onComplete);
  void ShowRewardedAd(AdResultCallback callback);

 private:
  void OnStarted() override;
  void StartRewardedAds();

  std::unique_ptr<AdMobBackfillSlot> _interstitial;
  std::vector<std::unique_ptr<RewardedAdElement>> _rewardedAdElements;
  bool _shouldLoadBackFillBannerView = true;
};

using AdMobBackfillAdAdapterForCloudX = AdMobBackfillAdAdapter;

}  // namespace pondero

/*
 * Serves ads from two AdMob adapters, with the preload asked first and the backfill second. The
 * backfill starts only once the preload reports that it is initialized, and the base class decides
 * whether an ad may be shown at all.
 */
#include "game/sdk/ads/mediation/admob_only_ad_mediation.h"

#include "game/sdk/sdk_qa_log.h"

namespace pondero {

void AdmobOnlyAdMediation::StartAdapters() {
  // Handlers are attached before Init at the end, so events raised during the start are not
  // missed.
  ListenTo(_preload);
  On(_preload.Initialized, [this] { OnPreloadInitialized(); });
  On(_preload.Banner().BannerViewLoaded, [this] {
    // Shows a late banner only while the wish from ShowBanner lasts and none is visible yet.
    if (ShouldDisplayBannerView() && !_preload.Banner().IsBannerViewVisible()) {
      _preload.TryShowBannerView();
    }
  });
  Log::Info("AdManager: _adMobMediationManager (Preload) Initializing...");
  _preload.Init(AdMobStart());
}

void AdmobOnlyAdMediation::OnPreloadInitialized() {
  AdMobInitialized();
  ListenTo(_backfill);
  Log::Info("AdManager: _adMobBackfillManager (Backfill) Initializing...");
  _backfill.InitWithoutMobileAdsInitialization(AdMobStart());
  SdkQaLog().LogSdkInitSuccess("admob");
}

bool AdmobOnlyAdMediation::IsInterstitialLoaded() const {
  return _preload.IsInterstitialReady() || _backfill.IsInterstitialReady();
}

bool AdmobOnlyAdMediation::IsRewardedAdReady() const {
  return _preload.IsRewardedReady() || _backfill.IsRewardedReady();
}

void AdmobOnlyAdMediation::ShowLoadedInterstitial(AdShownCallback onComplete) {
  if (_preload.IsInterstitialReady()) return _preload.PollAndShowInterstitialAd(onComplete);
  if (_backfill.IsInterstitialReady()) return _backfill.ShowInterstitial(onComplete);
  // The callback must be answered even with no ad, or the task from ShowInterstitialAsync would
  // never finish.
  onComplete(false);
}

void AdmobOnlyAdMediation::ShowFirstRewardedAd(AdResultCallback callback) {
  // NotLoaded lets the base class go on to the backfill; if that is not ready either, the caller
  // gets false.
  if (!_preload.IsRewardedReady()) return callback(RewardedAdResult::NotLoaded);
  _preload.PollAndShowRewardedAd(std::move(callback));
}

void AdmobOnlyAdMediation::ShowBackfillRewardedAd(AdResultCallback callback) {
  if (!_backfill.IsRewardedReady()) return callback(RewardedAdResult::NotLoaded);
  _backfill.ShowRewardedAd(std::move(callback));
}

}  // namespace pondero

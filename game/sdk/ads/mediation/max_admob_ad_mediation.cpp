/*
 * Runs two ad adapters side by side, MAX first and the AdMob backfill second, and passes their
 * events on through the mediation's own. StartAdapters creates only the adapters the settings
 * switch on, so a null pointer means "switched off" and the show, hide and state methods test for
 * it. Banner and interstitial shows fall through to the backfill here when MAX fails, while
 * rewarded ads have a separate method for each step. Handlers are attached before an adapter's
 * Init, so that events raised while it starts are not missed.
 */
#include "game/sdk/ads/mediation/max_admob_ad_mediation.h"

#include "engine/async/after.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/sdk/ads/adapters/max/max_adapter_factory.h"
#include "game/sdk/ads/analytics/ad_analytics_collector.h"

namespace pondero {

void MaxAdmobAdMediation::StartAdapters() {
  // The backfill starts while _max is still null, which is why its banner handler below tests _max
  // before asking it.
  if (TarvoAdSettings::Active().IsUseAdMob()) StartBackfill();
  if (TarvoAdSettings::Active().IsUseMax()) StartMax();
}

void MaxAdmobAdMediation::StartBackfill() {
  _backfill = std::make_unique<AdMobBackfillAdAdapter>();
  ListenTo(*_backfill);
  Relay(*this, _backfill->Initialized, AdMobInitialized);
  // A backfill banner that finishes loading goes up only if one is wanted and neither network
  // already has one on screen.
  On(_backfill->Banner().BannerViewLoaded, [this] {
    const bool isPlaceTaken =
        _backfill->Banner().IsBannerViewVisible() || (_max && _max->Banner().IsBannerAdVisible());
    if (ShouldDisplayBannerView() && !isPlaceTaken) _backfill->TryShowBannerView();
  });
  _backfill->Init(AdMobStart());
}

void MaxAdmobAdMediation::StartMax() {
  _max = MaxAdapterFactory::Create(TarvoAdSettings::Active(), false);
  Relay(*this, _max->Initialized, MaxAdInitialized);
  Relay(*this, _max->Rewarded().loaded, RewardedAdLoaded);
  On(_max->AdRevenuePaid, [this](const auto& info) { OnMaxAdRevenuePaid(info); });

  MaxBanner& banner = _max->Banner();
  // One MAX failure raises two events: the one shared by all networks and the one for MAX alone.
  Relay(*this, banner.BannerAdLoadFailed, AnyBannerAdLoadFailed);
  Relay(*this, banner.BannerAdLoadFailed, MaxBannerAdLoadFailed);
  Relay(*this, banner.BannerAdClicked, BannerAdClicked);
  // Only MAX's own banner is checked here. A visible backfill banner does not hold MAX back; the
  // BannerAdShown handler takes it down once MAX's is up.
  On(banner.BannerAdLoaded, [this] {
    if (ShouldDisplayBannerView() && !_max->Banner().IsBannerAdVisible()) {
      _max->Banner().TryShowBanner();
    }
  });
  On(banner.BannerAdShown, [this] {
    if (_backfill) _backfill->Banner().HideBannerView();
    BannerAdShown();
  });

  // The two initialize flags come from the AdMob options, so both adapters agree on which formats
  // to set up.
  const AdMobStartOptions start = AdMobStart();
  _max->Init({.bannerPosition = Config().bannerPosition,
              .initializeBannerView = start.initializeBannerView,
              .initializeInterstitialAd = start.initializeInterstitialAd,
              .bannerBackgroundColor = Config().bannerBackgroundColor,
              .audioMuteStateSetter = Config().audioMuteAction,
              .cmpDoNotSell = Config().cmpDoNotSell});
}

void MaxAdmobAdMediation::OnMaxAdRevenuePaid(const platform::MediatedAdInfo& info) {
  // Only the Firebase event is guarded: if it throws, the collector and the MaxAdRevenuePaid
  // listeners still get the revenue.
  try {
    TarvoFirebaseService::LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                     {"ad_source", info.networkName},
                                                     {"ad_unit_name", info.adUnitId},
                                                     {"ad_format", info.adFormat},
                                                     {"value", info.revenue},
                                                     {"currency", "USD"}});
  } catch (const std::exception& error) {
    Log::Error("MaxAdmobAdMediation --> OnMaxAdRevenuePaid() --> {}", error.what());
  }
  Log::Info("MaxAdmobAdMediation::OnMaxAdRevenuePaid: {} - {} from {} paid {}", info.adUnitId,
            info.adFormat, info.networkName, info.revenue);
  AdAnalyticsCollector::LogMaxAdRevenue(AdAnalyticsCollector::AdRevenueIndexName, info);
  MaxAdRevenuePaid(info);
}

bool MaxAdmobAdMediation::HasInit() const {
  // A switched-off adapter counts as done. With both pointers null, _config alone decides.
  return _config && (!_max || _max->InitializationState() == InitState::Initialized) &&
         (!_backfill || _backfill->InitializationState() == InitState::Initialized);
}

bool MaxAdmobAdMediation::IsInterstitialLoaded() const {
  return (_max && _max->IsInterstitialReady()) || (_backfill && _backfill->IsInterstitialReady());
}

bool MaxAdmobAdMediation::IsRewardedAdReady() const {
  return (_max && _max->IsRewardedReady()) || (_backfill && _backfill->IsRewardedReady());
}

bool MaxAdmobAdMediation::TryShowLoadedBanner() {
  // The backfill is asked only when MAX is off or refuses, so one call puts up one banner at most.
  return (_max && _max->Banner().TryShowBanner()) || (_backfill && _backfill->TryShowBannerView());
}

void MaxAdmobAdMediation::HideBanners() {
  if (_max) _max->Banner().HideBanner();
  if (_backfill) _backfill->Banner().HideBannerView();
}

void MaxAdmobAdMediation::DestroyBanners() {
  if (_max) _max->Banner().DestroyBanner();
  if (_backfill) _backfill->Banner().DestroyBannerView();
}

// Neither adapter is asked whether it is ready: a refused show is what makes it load.
void MaxAdmobAdMediation::ShowLoadedInterstitial(AdShownCallback onComplete) {
  // Takes MAX's result: true ends the request, false hands it to the backfill. onComplete is
  // captured by copy because the result may arrive after this method has returned.
  const auto orBackfill = [this, onComplete](bool shown) {
    if (shown || !_backfill) return onComplete(shown);
    _backfill->ShowInterstitial(onComplete);
  };
  // With MAX off this counts as a failed show, so the backfill gets its turn; with both off the
  // caller hears false.
  if (!_max) return orBackfill(false);
  _max->ShowInterstitial(orBackfill);
}

void MaxAdmobAdMediation::ShowFirstRewardedAd(AdResultCallback callback) {
  if (!_max) return callback(RewardedAdResult::NotInitialized);
  _max->ShowRewardedAd(std::move(callback));
}

void MaxAdmobAdMediation::ShowBackfillRewardedAd(AdResultCallback callback) {
  if (!_backfill) return callback(RewardedAdResult::NotInitialized);
  _backfill->ShowRewardedAd(std::move(callback));
}

}  // namespace pondero

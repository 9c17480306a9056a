#pragma once

#include "game/sdk/ads/adapters/admob/admob_banner.h"

namespace pondero {

struct AdMobStartOptions {
  platform::AdPosition bannerViewPosition = platform::AdPosition::Bottom;
  bool initializeBannerView = true;
  bool initializeInterstitialAd = true;
};

// What the ad network's adapters have in common: the start, the banner and the events.
class AdMobAdapterBase : public Owner {
 public:
  Event<> Initialized;
  Event<> RewardedAdLoaded;
  Event<AdMobPaidEvent> InterstitialAdPaid;
  Event<AdMobPaidEvent> RewardedAdPaid;

  // Starts the SDK and then the adapter.
  void Init(const AdMobStartOptions& start);
  InitState InitializationState() const { return _state; }

  AdMobBanner& Banner() { return _banner; }
  bool TryShowBannerView();

 protected:
  AdMobAdapterBase(AdMobReporter reporter, std::string qaSdkName, AdMobBanner::Traits banner);

  // False if the adapter has been started before or is blocked on this device.
  bool BeginStart(const AdMobStartOptions& start);
  void FinishStart();
  // Logs the refusal.
  bool RequireInitialized(std::string_view operation) const;

  virtual void OnStarted() = 0;
  virtual void OnStartFailed(const std::exception& error) {}
  virtual void OnDoNotSellChanged() { _banner.Rebuild(); }

  const AdMobReporter _reporter;
  AdMobBanner _banner;
  AdMobStartOptions _start;

 private:
  std::string _qaSdkName;
  InitState _state = InitState::NotInitialized;
};

}  // namespace pondero

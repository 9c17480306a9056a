/*
 * Declares an adapter that adds an interstitial and a rewarded buffer to the start and banner of
 * its base. Both public show methods lead into one private path that works on a Buffer, so the
 * formats differ only in their Buffer's data and in checks on its format.
 */
#pragma once

#include "game/sdk/ads/adapters/admob/admob_adapter_base.h"
#include "game/sdk/ads/adapters/admob/admob_presenter.h"

namespace pondero {

// Serves the ad network's full-screen ads from its preload buffers, which it refills by itself.
class AdMobAdAdapter : public AdMobAdapterBase {
 public:
  AdMobAdAdapter();

  static std::string InterstitialAdUnitId();
  static std::string RewardedAdUnitId();

  bool IsInterstitialReady() const { return IsReady(_interstitial); }
  bool IsRewardedReady() const { return IsReady(_rewarded); }
  void PollAndShowInterstitialAd(AdShownCallback onComplete);
  void PollAndShowRewardedAd(AdResultCallback callback);

 private:
  struct Buffer {
    AdFormat format;
    unsigned size;
    AdMobPresenter presenter;
    // False until Preload has obtained a configuration; while false, IsReady answers without
    // asking the network.
    bool isRunning = false;

    std::string AdUnitId() const;
  };

  void OnStarted() override;
  void OnStartFailed(const std::exception& error) override;
  void OnDoNotSellChanged() override;

  std::optional<platform::PreloadConfiguration> GetPreloadConfiguration(const Buffer& buffer) const;
  void Preload(Buffer& buffer);
  static bool IsReady(const Buffer& buffer);
  void PollAndShow(Buffer& buffer, AdResultCallback callback);

  Buffer _interstitial;
  Buffer _rewarded;
};

}  // namespace pondero

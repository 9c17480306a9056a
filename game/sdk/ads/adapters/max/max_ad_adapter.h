#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/sdk/ads/adapters/max/max_banner.h"
#include "game/sdk/ads/adapters/max/max_full_screen_slot.h"

namespace pondero {

class ConsentSnapshot;

// Drives the mediation SDK: starts it with the player's privacy answers, then brings up the
// banner, the interstitial and the rewarded ad one after another.
class MaxAdAdapter : public Owner {
 public:
  Event<> Initialized;
  Event<platform::MediatedAdInfo> AdRevenuePaid;

  explicit MaxAdAdapter(MaxAdAdapterOptions options = {});

  virtual void Init(MaxStartOptions start);
  InitState InitializationState() const { return _context->state; }
  void ShowMediationDebugger();

  MaxBanner& Banner() { return _banner; }
  MaxFullScreenSlot& Interstitial() { return *_interstitial; }
  MaxFullScreenSlot& Rewarded() { return *_rewarded; }

  LoadState InterstitialLoadState() const { return _interstitial->State(); }
  void SetInterstitialBidFloor(double floor) { _interstitial->SetBidFloor(floor); }
  void LoadInterstitial() { _interstitial->Load(); }
  bool IsInterstitialReady() const { return _interstitial->IsReady(); }
  void ShowInterstitial(AdShownCallback onComplete);

  LoadState RewardedLoadState() const { return _rewarded->State(); }
  void SetRewardedBidFloor(double floor) { _rewarded->SetBidFloor(floor); }
  void LoadRewardedAd() { _rewarded->Load(); }
  bool IsRewardedReady() const { return _rewarded->IsReady(); }
  void ShowRewardedAd(AdResultCallback callback) { _rewarded->Show(std::move(callback)); }

  virtual bool IsAmazonSupported() const { return true; }
  std::string BannerAdUnitIdForAmazon() const { return MaxBanner::BannerAdUnitId(); }
  std::string InterstitialAdUnitIdForAmazon() const { return _interstitial->AdUnitId(); }
  std::string RewardedAdUnitIdForAmazon() const { return _rewarded->AdUnitId(); }

  // Passes on the current consent, and from then on every later answer.
  static void ApplyUserConsentFlag();
  static void ApplyUserConsentFlag(const ConsentSnapshot& consent);
  static void ApplyDoNotSell(bool doNotSell);

 protected:
  // Units listed here are not preloaded back to back by the SDK itself.
  static constexpr auto kNoPreloadParameter = "disable_b2b_ad_unit_ids";

  // The units that the SDK starts with; none means all.
  virtual std::vector<std::string> PrepareUnits() { return {}; }
  virtual void OnSdkReady();
  // The ad type for the QA revenue record; without one the ad's own format holds.
  virtual std::optional<std::string> RevenueLogAdType(const std::string& adUnitId) const {
    return std::nullopt;
  }

  std::shared_ptr<MaxContext> _context;
  MaxBanner _banner;
  std::unique_ptr<MaxFullScreenSlot> _interstitial;
  std::unique_ptr<MaxFullScreenSlot> _rewarded;

 private:
  void ListenOnce();

  bool _isListening = false;
};

}  // namespace pondero

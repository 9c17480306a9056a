/*
 * Holds the banner's state and the events that tell the rest of the game about it. The public
 * calls request work from the SDK, and the private handlers turn its answers into flags and
 * events.
 */
#pragma once

#include <memory>

#include "engine/base/owner.h"
#include "game/sdk/ads/adapters/max/max_context.h"
#include "game/sdk/ads/adapters/retry_backoff.h"

namespace pondero {

// The banner of the mediation SDK.
class MaxBanner : public Owner {
 public:
  Event<> BannerAdInitialized;
  Event<> BannerAdLoaded;
  Event<> BannerAdLoadFailed;
  Event<> BannerAdShown;
  Event<> BannerAdDestroyed;
  Event<> BannerAdClicked;
  Event<platform::MediatedAdInfo> revenuePaid;

  explicit MaxBanner(std::shared_ptr<const MaxContext> context) : _context(std::move(context)) {}

  static std::string BannerAdUnitId();
  bool IsBannerAdVisible() const { return _isVisible; }
  bool IsBannerLoading() const { return _isLoading; }
  bool IsBannerLoadedButNotShown() const { return _isLoadedButNotShown; }
  // The banner itself only ever clears this flag, when an ad is shown, fails or is destroyed;
  // setting it to true is up to the caller.
  void SetBannerLoadedButNotShown(bool value) { _isLoadedButNotShown = value; }

  void InitializeBannerAds();
  void LoadBanner();
  bool TryShowBanner();
  void HideBanner();
  void DestroyBanner();

 private:
  void Listen();
  void OnLoaded(const platform::MediatedAdInfo& info);
  void OnLoadFailed(const std::string& adUnitId, const platform::AdError& error);

  // Read-only here: the adapter that owns the context moves its state on, and the banner sees the
  // change through the shared pointer.
  std::shared_ptr<const MaxContext> _context;
  // Listens to the SDK for as long as the banner is set up.
  std::unique_ptr<Owner> _listener;
  RetryBackoff _backoff{5};
  bool _isLoading = false;
  bool _isLoaded = false;
  bool _isLoadedButNotShown = false;
  bool _isVisible = false;
};

}  // namespace pondero

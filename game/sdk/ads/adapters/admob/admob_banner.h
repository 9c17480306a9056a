#pragma once

#include <memory>

#include "engine/base/owner.h"
#include "game/sdk/ads/adapters/admob/admob_reporter.h"
#include "game/sdk/ads/adapters/retry_backoff.h"

namespace pondero {

// The banner of the ad network, for the preload and the backfill adapter alike.
class AdMobBanner : public Owner {
 public:
  struct Traits {
    std::function<std::string()> adUnitId;
    std::string_view hideLine;
    std::string_view destroyLine;
    bool destroyResetsRetries;
  };

  Event<> BannerAdInitialized;
  Event<> BannerViewLoaded;
  Event<> BannerViewLoadFailed;
  Event<> BannerViewShown;
  Event<> BannerViewClicked;
  Event<> BannerAdDestroyed;
  Event<AdMobPaidEvent> BannerViewAdPaid;

  AdMobBanner(AdMobReporter reporter, Traits traits)
      : _reporter(reporter), _traits(std::move(traits)) {}

  // Does nothing until started: that is also how an adapter goes without a banner.
  void Start(platform::AdPosition position, bool isAllowed);

  std::string BannerAdUnitId() const { return _traits.adUnitId(); }
  bool IsBannerViewVisible() const { return _isVisible; }

  void RequestBanner();
  bool TryShowBannerView();
  void HideBannerView();
  void DestroyBannerView();
  // A view keeps refreshing with its first request, so new privacy answers need a new view.
  void Rebuild();

 private:
  void CreateView(platform::AdPosition position);
  void OnLoaded();
  void OnLoadFailed(const platform::AdError& error);

  AdMobReporter _reporter;
  Traits _traits;
  std::optional<platform::AdPosition> _position;
  std::shared_ptr<platform::IBannerView> _view;
  // Owns the subscriptions and the retry of the current view.
  std::unique_ptr<Owner> _viewScope;
  RetryBackoff _backoff{6};
  bool _isAllowed = false;
  bool _isRequested = false;
  bool _isLoaded = false;
  bool _isVisible = false;
};

}  // namespace pondero

/*
 * Creates one banner view, loads it, retries failed first loads and switches its visibility. Start
 * stores the position and permission that RequestBanner needs, and RequestBanner creates the view
 * on demand. _isVisible holds the visibility that is applied whenever a view is created or has
 * loaded an ad.
 */
#include "game/sdk/ads/adapters/admob/admob_banner.h"

#include "engine/async/after.h"
#include "game/sdk/ads/adapters/admob/admob_ad_requests.h"

namespace pondero {

void AdMobBanner::Start(platform::AdPosition position, bool isAllowed) {
  _position = position;
  _isAllowed = isAllowed;
  RequestBanner();
}

void AdMobBanner::RequestBanner() {
  if (!_position || IsAdMobBlocked("banner")) return;
  if (BannerAdUnitId().empty()) {
    return _reporter.Info("RequestBanner() --> AdmobBannerAdUnitId is : !");
  }
  if (!_isAllowed) {
    return _reporter.Info("RequestBanner() --> AdmobInitializeBannerView is : False");
  }
  // Stays set from the first load until a retry or a destroy clears it, so repeated calls do not
  // load the same view again.
  if (_isRequested) return;
  if (!_view) CreateView(*_position);
  _reporter.Info("Loading banner ad.");
  _view->Load(AdMobAdRequests::Create());
  _isRequested = true;
  BannerAdInitialized();
}

void AdMobBanner::CreateView(platform::AdPosition position) {
  _reporter.Info("Creating banner view.");
  _view = AdNetwork().CreateBanner(BannerAdUnitId(), position);
  if (!_view) throw InvalidOperationError("The ad network made no banner view.");
  _viewScope = std::make_unique<Owner>();
  _viewScope->On(_view->loaded, [this] { OnLoaded(); });
  _viewScope->On(_view->loadFailed, [this](const platform::AdError& e) { OnLoadFailed(e); });
  _viewScope->On(_view->clicked, [this] { BannerViewClicked(); });
  _viewScope->On(_view->paid, [this](const platform::AdValue& value) {
    const AdMobPaidEvent paid{TarvoAdType::Banner, BannerAdUnitId(), value, _view->responseInfo};
    BannerViewAdPaid(paid);
    _reporter.Paid(AdFormat::Banner, paid);
  });
  _reporter.Info("Banner view created.");
  _view->SetVisible(_isVisible);
}

void AdMobBanner::OnLoaded() {
  _reporter.Info("Banner view loaded an ad with response : {}", Describe(_view->responseInfo));
  _backoff.Reset();
  _isLoaded = true;
  _reporter.Loaded(AdFormat::Banner, BannerAdUnitId(), _view->responseInfo);
  _view->SetVisible(_isVisible);
  BannerViewLoaded();
}

void AdMobBanner::OnLoadFailed(const platform::AdError& error) {
  // Once an ad has loaded, a failure can only concern a refresh, so no retry is scheduled and the
  // banner stays usable.
  if (_isLoaded) {
    _reporter.Info("Banner refresh failed, keeping the loaded ad : {}", Describe(error));
  } else {
    // The wait belongs to the view's scope, so destroying the view drops it too. _isRequested is
    // cleared only when the wait is over, which turns away other requests until then.
    AfterRealtime(*_viewScope, _backoff.NextWait(), [this] {
      _isRequested = false;
      RequestBanner();
    });
  }
  _reporter.LoadFailed(AdFormat::Banner, BannerAdUnitId(), error);
  BannerViewLoadFailed();
}

bool AdMobBanner::TryShowBannerView() {
  if (!_position) return false;
  if (BannerAdUnitId().empty()) {
    _reporter.Info("TryShowBannerView() --> AdMobBannerAdUnitId is : !");
    return false;
  }
  if (!_isRequested) {
    // Only starts the load. _isVisible is left as it was, so a hidden banner does not appear by
    // itself when the ad arrives; the caller has to ask again.
    RequestBanner();
    return false;
  }
  if (!_isLoaded) {
    _reporter.Info("TryShowBannerView() --> Not loaded!");
    return false;
  }
  _isVisible = true;
  _view->SetVisible(true);
  BannerViewShown();
  _reporter.Info("TryShowBannerView() --> Show banner...");
  return true;
}

void AdMobBanner::HideBannerView() {
  if (!_view || !_isVisible) return;
  _view->SetVisible(false);
  _isVisible = false;
  _reporter.Info("--> {}...", _traits.hideLine);
}

void AdMobBanner::DestroyBannerView() {
  _isLoaded = _isVisible = _isRequested = false;
  if (_traits.destroyResetsRetries) _backoff.Reset();
  if (!_view) return;
  // The subscriptions go before the view, so that no handler runs while the view is being
  // released.
  _viewScope.reset();
  _view.reset();
  BannerAdDestroyed();
  _reporter.Info("--> {}...", _traits.destroyLine);
}

void AdMobBanner::Rebuild() {
  if (!_view) return;
  const bool wasVisible = _isVisible;
  DestroyBannerView();
  // DestroyBannerView has cleared the flag. Restoring it before the request makes CreateView show
  // the new view if the old one was visible.
  _isVisible = wasVisible;
  RequestBanner();
}

}  // namespace pondero

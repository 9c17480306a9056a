/*
 * Runs the life of the single MAX banner, from creation through loading and showing to
 * destruction. InitializeBannerAds creates it once and subscribes to the SDK's events, which then
 * drive the loaded and loading flags. LoadBanner and TryShowBanner need an initialized context,
 * and both set the banner up if that has not happened yet. Failed loads may be repeated after
 * growing waits, depending on the options that come with the shared context.
 */
#include "game/sdk/ads/adapters/max/max_banner.h"

#include "engine/async/after.h"
#include "engine/base/log.h"
#include "game/sdk/ads/service/ad_block_helper.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {
namespace {

bool IsBlocked() { return AdBlockHelper::IsAdTypeBlocked(MaxContext::kBlockListNetwork, "banner"); }

bool HasUnit(std::string_view operation) {
  if (!MaxBanner::BannerAdUnitId().empty()) return true;
  Log::Info("MaxAdAdapter --> {}() --> MaxBannerAdUnitId is : !", operation);
  return false;
}

}  // namespace

std::string MaxBanner::BannerAdUnitId() { return TarvoAdSettings::Active().MaxBannerAdUnitId(); }

void MaxBanner::InitializeBannerAds() {
  if (IsBlocked() || !HasUnit("InitializeBannerAds")) return;
  if (!_context->start.initializeBannerView) {
    Log::Info("MaxAdAdapter --> InitializeBannerAds() --> InitializeBannerView is : False");
    return;
  }
  // The listener doubles as the mark that the banner exists, so repeated calls create nothing
  // twice. DestroyBanner clears it, which lets a later call set the banner up again.
  if (_listener) return;
  // Subscribing comes before the first load, so that its result cannot be missed.
  Listen();

  auto& sdk = MediationSdk();
  const std::string unit = BannerAdUnitId();
  sdk.CreateBanner(unit, _context->start.bannerPosition);
  if (_context->options.DisableBannerAutoRefresh) {
    sdk.SetUnitParameter(unit, "allow_pause_auto_refresh_immediately", "true");
    sdk.StopBannerAutoRefresh(unit);
  }
  sdk.SetBannerBackground(unit, _context->start.bannerBackgroundColor.value_or(Color{1, 1, 1, 0}));
  if (_context->options.AutoLoadBannerOnInit) sdk.Load(AdFormat::Banner, unit);
  BannerAdInitialized();
}

void MaxBanner::Listen() {
  auto& events = MediationSdk().banner;
  _listener = std::make_unique<Owner>();
  _listener->On(events.loaded, [this](const platform::MediatedAdInfo& info) { OnLoaded(info); });
  _listener->On(events.loadFailed, [this](const std::string& unit, const platform::AdError& error) {
    OnLoadFailed(unit, error);
  });
  _listener->On(events.clicked, [this] { BannerAdClicked(); });
  _listener->On(events.revenuePaid,
                [this](const platform::MediatedAdInfo& info) { revenuePaid(info); });
}

void MaxBanner::LoadBanner() {
  if (!_context->IsInitialized() || IsBlocked() || BannerAdUnitId().empty() ||
      !_context->start.initializeBannerView) {
    return;
  }
  // Does nothing if the banner is already set up.
  InitializeBannerAds();
  if (_isLoading || _isLoaded) return;
  _isLoading = true;
  MediationSdk().Load(AdFormat::Banner, BannerAdUnitId());
}

// Returns true only if the banner was handed to the SDK for showing. The first call on a banner
// not yet set up merely starts the set-up and returns false, so the caller has to try again later.
bool MaxBanner::TryShowBanner() {
  if (!_context->IsInitialized()) {
    Log::Info("MaxAdAdapter --> TryShowBanner() --> {}!", _context->state);
    return false;
  }
  if (!HasUnit("TryShowBanner")) return false;
  if (!_listener) {
    InitializeBannerAds();
    return false;
  }
  if (!_isLoaded) {
    Log::Info("MaxAdAdapter --> TryShowBanner() --> Not loaded!");
    return false;
  }
  _isVisible = true;
  // Without automatic loading a shown ad counts as used up: clearing the flag lets the next
  // LoadBanner through. With it the flag stays, and the banner can be shown again after
  // HideBanner.
  if (!_context->options.AutoLoadBannerOnInit) _isLoaded = _isLoadedButNotShown = false;
  MediationSdk().Show(AdFormat::Banner, BannerAdUnitId());
  BannerAdShown();
  return true;
}

void MaxBanner::HideBanner() {
  if (!_isVisible) return;
  MediationSdk().HideBanner(BannerAdUnitId());
  _isVisible = false;
}

void MaxBanner::DestroyBanner() {
  _backoff.Reset();
  _isLoaded = _isLoading = _isVisible = _isLoadedButNotShown = false;
  // Later SDK events no longer reach this object, and the next set-up starts from scratch.
  _listener.reset();
  MediationSdk().DestroyBanner(BannerAdUnitId());
  BannerAdDestroyed();
}

void MaxBanner::OnLoaded(const platform::MediatedAdInfo& info) {
  _backoff.Reset();
  _isLoading = false;
  _isLoaded = true;
  BannerAdLoaded();
  SdkQaLog().LogMaxAdLoaded("banner", info);
}

void MaxBanner::OnLoadFailed(const std::string& adUnitId, const platform::AdError& error) {
  _isLoaded = _isLoadedButNotShown = _isLoading = false;
  BannerAdLoadFailed();
  SdkQaLog().LogMaxAdLoadFailed("banner", adUnitId, error);
  if (!_context->options.AutoRetryBannerOnLoadFail) return;
  // Waits 2, 4, 8 seconds and so on up to 32; a successful load starts the row again at 2.
  AfterRealtime(*this, _backoff.NextWait(),
                [] { MediationSdk().Load(AdFormat::Banner, BannerAdUnitId()); });
}

}  // namespace pondero

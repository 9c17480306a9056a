/*
 * Runs the parts of showing ads that are the same for every set of networks. Init stores the
 * config and starts the subclass's adapters, whose events ListenTo passes on as the mediation's
 * own. Show requests are checked here against the game's getters and, for interstitials, the
 * cooldown, before a virtual method picks the adapter. Results come back through callbacks, which
 * the Async forms turn into tasks.
 */
#include "game/sdk/ads/mediation/abstract_ad_mediation.h"

#include "engine/async/after.h"
#include "engine/async/task_source.h"
#include "engine/base/seam.h"
#include "engine/base/time.h"
#include "platform/attribution_sdk.h"

namespace pondero {
namespace {

// A getter the game left unset counts as a yes.
bool Allows(const std::function<bool()>& getter) { return !getter || getter(); }

}  // namespace

void AbstractAdMediation::Init(const TarvoAdSettings& settings,
                               const TarvoAdServiceConfig& config) {
  settings.Activate();
  // Must come before StartAdapters, because adapters are started with AdMobStart, which reads
  // Config and would throw without one.
  _config = config;
  StartAdapters();
}

const TarvoAdServiceConfig& AbstractAdMediation::Config() const {
  if (!_config) throw InvalidOperationError("The ad mediation has not been initialized.");
  return *_config;
}

// Asks the getters at each call, so an adapter started later gets the answers of that moment.
AdMobStartOptions AbstractAdMediation::AdMobStart() const {
  return {ToAdMobPosition(Config().bannerPosition), Allows(Config().shouldLoadBannerViewGetter),
          Allows(Config().shouldLoadInterstitialGetter)};
}

platform::AdPosition AbstractAdMediation::ToAdMobPosition(BannerPosition position) {
  using enum platform::AdPosition;
  // Indexed by the numeric value of BannerPosition, so the order here must follow that enum.
  // Values 3, 4 and 5 all become Center, and a value of 9 or more makes at() throw.
  static constexpr std::array kByBannerPosition{TopLeft, Top,        TopRight, Center,     Center,
                                                Center,  BottomLeft, Bottom,   BottomRight};
  return kByBannerPosition.at(static_cast<size_t>(position));
}

// Call it once for each adapter; a second call would subscribe again and pass every event on
// twice.
void AbstractAdMediation::ListenTo(AdMobAdapterBase& adapter) {
  AdMobBanner& banner = adapter.Banner();
  Relay(*this, banner.BannerViewLoadFailed, AnyBannerAdLoadFailed);
  // The same failure is raised twice on purpose of its two events: one for any banner, one for
  // AdMob banners alone.
  Relay(*this, banner.BannerViewLoadFailed, AdMobBannerAdLoadFailed);
  Relay(*this, banner.BannerViewShown, BannerAdShown);
  Relay(*this, banner.BannerViewClicked, BannerAdClicked);
  Relay(*this, adapter.RewardedAdLoaded, RewardedAdLoaded);
  for (auto* paid :
       {&banner.BannerViewAdPaid, &adapter.InterstitialAdPaid, &adapter.RewardedAdPaid}) {
    On(*paid, [this](const AdMobPaidEvent& event) { OnAdMobAdPaid(event); });
  }
}

void AbstractAdMediation::OnAdMobAdPaid(const AdMobPaidEvent& paid) {
  // An exception from the attribution SDK is logged here so that AdMobAdPaid is still raised.
  try {
    Seam<platform::IAttributionSdk>().TrackAdRevenue("admob_sdk", paid.value.Amount(),
                                                     paid.value.currencyCode);
  } catch (const std::exception& error) {
    Log::Error("AdManager Adjust TrackAdRevenue Exception!!! {}", error.what());
  }
  AdMobAdPaid(paid);
}

void AbstractAdMediation::ShowBanner() {
  if (_shouldDisplayBannerView || !Allows(Config().shouldLoadBannerViewGetter) ||
      !Allows(Config().shouldShowBannerViewGetter)) {
    return;
  }
  // The wish is kept even if no banner is loaded yet, so that a subclass can show one when it
  // arrives. While it is set, further calls return at the check above.
  _shouldDisplayBannerView = true;
  _isBannerViewVisible = TryShowLoadedBanner();
}

void AbstractAdMediation::HideBanner() {
  HideBanners();
  _isBannerViewVisible = _shouldDisplayBannerView = false;
  // Raised even if no banner was visible; DestroyBanner clears the same flags without this event.
  BannerAdHidden();
}

void AbstractAdMediation::DestroyBanner() {
  DestroyBanners();
  _isBannerViewVisible = _shouldDisplayBannerView = false;
}

bool AbstractAdMediation::IsInterstitialAllowedByGame() const {
  return Allows(Config().shouldLoadInterstitialGetter) &&
         Allows(Config().shouldShowInterstitialGetter);
}

bool AbstractAdMediation::IsInterstitialCooldownOver() const {
  const auto& interval = Config().interstitialShowIntervalGetter;
  // There is no wait before the first interstitial. With an interval of 30 and the last one at
  // 100, 129 is too early and 130 is allowed.
  return !interval || !_lastInterstitialShownTime ||
         Time::Real() - *_lastInterstitialShownTime >= interval();
}

bool AbstractAdMediation::ShouldShowInterstitial() const {
  return IsInterstitialAllowedByGame() && IsInterstitialCooldownOver();
}

// The first rule that fails gives the reason: during the cooldown with nothing loaded, the answer
// is "cooldown".
std::optional<std::string> AbstractAdMediation::GetInterstitialBlockReason() const {
  if (!IsInterstitialAllowedByGame()) return "game_rule";
  if (!IsInterstitialCooldownOver()) return "cooldown";
  if (!IsInterstitialLoaded()) return "not_loaded";
  return std::nullopt;
}

void AbstractAdMediation::ShowInterstitial(AdShownCallback interstitialCallback) {
  const auto finish = [this, callback = std::move(interstitialCallback)](bool shown) {
    if (shown) {
      // Set before the event and the callback, so code that runs in them already finds the
      // cooldown started.
      _lastInterstitialShownTime = Time::Real();
      InterstitialAdClosed();
    }
    if (callback) callback(shown);
  };
  if (!ShouldShowInterstitial()) return finish(false);
  ShowLoadedInterstitial(finish);
}

void AbstractAdMediation::ShowRewardedAd(AdShownCallback onComplete) {
  const auto finish = [onComplete = std::move(onComplete)](RewardedAdResult result) {
    if (onComplete) onComplete(result == RewardedAdResult::Rewarded);
  };
  ShowFirstRewardedAd([this, finish](RewardedAdResult result) {
    // An ad that was shown but not rewarded ends here with false; the backfill does not follow it
    // with a second ad.
    if (WasShown(result)) return finish(result);
    ShowBackfillRewardedAd(finish);
  });
}

Task<bool> AbstractAdMediation::ShowInterstitialAsync() {
  TaskSource<bool> done;
  // The callback holds its own copy of the source, since the ad may finish after this method has
  // returned.
  ShowInterstitial([done](bool shown) { done.TrySetResult(shown); });
  return done.GetTask();
}

Task<bool> AbstractAdMediation::ShowRewardedAdAsync() {
  TaskSource<bool> done;
  ShowRewardedAd([done](bool isRewarded) { done.TrySetResult(isRewarded); });
  return done.GetTask();
}

}  // namespace pondero

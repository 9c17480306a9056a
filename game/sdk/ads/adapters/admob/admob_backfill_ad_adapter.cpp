/*
 * Loads and shows backfill ads, with one slot for the interstitial and one for each distinct
 * rewarded unit. After the start the interstitial is requested first, and the rewarded slots are
 * created later. A show request goes to a slot's TryShow; if no slot takes it, the caller is told
 * NotLoaded. The slots' presenter events are relayed to the adapter's own.
 */
#include "game/sdk/ads/adapters/admob/admob_backfill_ad_adapter.h"

#include "engine/async/after.h"
#include "game/sdk/ads/analytics/ad_analytics_message.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"

namespace pondero {
namespace {

constexpr AdMobReporter kReporter{"AdMobBackfillManager", "admob-backfill",
                                  AdAnalyticsConstants::AdmobBackfill};
// Long waits, so that the first source has the network to itself while it starts.
constexpr float kInterstitialDelay = 8;
constexpr float kRewardedDelay = 10;

}  // namespace

AdMobBackfillAdAdapter::AdMobBackfillAdAdapter()
    : AdMobAdapterBase(
          kReporter, "admob_backfill",
          {.adUnitId = [] { return TarvoAdSettings::Active().AdMobBackfillBannerAdUnitId(); },
           .hideLine = "Hide banner",
           .destroyLine = "Destroy banner",
           .destroyResetsRetries = true}) {}

void AdMobBackfillAdAdapter::InitWithoutMobileAdsInitialization(const AdMobStartOptions& start) {
  if (!BeginStart(start)) return;
  // Must be cleared before FinishStart, since OnStarted reads it. A banner that was never started
  // has no position, and its request and show calls then do nothing.
  _shouldLoadBackFillBannerView = false;
  AfterRealtime(*this, 0, [this] { FinishStart(); });
}

void AdMobBackfillAdAdapter::OnStarted() {
  if (_shouldLoadBackFillBannerView) {
    _banner.Start(_start.bannerViewPosition, _start.initializeBannerView);
  }
  AfterRealtime(*this, kInterstitialDelay, [this] { RequestInterstitialAd(); });
  // Runs 8 + 10 = 18 seconds after the start. InitializationState() has said Initialized since
  // FinishStart, while the event waits until the rewarded slots have been set up.
  AfterRealtime(*this, kInterstitialDelay + kRewardedDelay, [this] {
    StartRewardedAds();
    Initialized();
  });
}

std::string AdMobBackfillAdAdapter::InterstitialAdUnitId() {
  return TarvoAdSettings::Active().AdMobBackfillInterstitialAdUnitId();
}

void AdMobBackfillAdAdapter::RequestInterstitialAd() {
  if (InterstitialAdUnitId().empty()) {
    return kReporter.Info("RequestInterstitialAd() --> AdMobInterstitialAdUnitId is : !");
  }
  if (!_start.initializeInterstitialAd) {
    return kReporter.Info("RequestInterstitialAd() --> AdmobInitializeInterstitial is : False");
  }
  // The slot is created once and kept, so its events are relayed only once; later calls just ask
  // it to load.
  if (!_interstitial) {
    _interstitial = std::make_unique<AdMobBackfillSlot>(kReporter, AdFormat::Interstitial,
                                                        InterstitialAdUnitId());
    Relay(*this, _interstitial->presenter.paid, InterstitialAdPaid);
    Relay(*this, _interstitial->presenter.closed, InterstitialAdClosed);
    Relay(*this, _interstitial->presenter.failedToShow, InterstitialAdFailedToShow);
  }
  _interstitial->Request();
}

void AdMobBackfillAdAdapter::DestroyInterstitialAd() {
  if (_interstitial) _interstitial->Destroy();
}

void AdMobBackfillAdAdapter::ShowInterstitial(AdShownCallback onComplete) {
  const AdResultCallback callback = ReportingShown(std::move(onComplete));
  if (InitializationState() != InitState::Initialized) {
    kReporter.Info("ShowInterstitial() --> Not initialized!");
  } else if (InterstitialAdUnitId().empty()) {
    kReporter.Info("ShowInterstitial() --> AdMobInterstitialAdUnitId is : !");
  } else if (!_interstitial) {
    // Prepares an ad for a later show; this one still ends as NotLoaded.
    RequestInterstitialAd();
  } else if (_interstitial->TryShow(callback)) {
    return;
  }
  // Works without an onComplete too, because the wrapper from ReportingShown tests for it.
  // NotLoaded reaches the caller as false.
  callback(RewardedAdResult::NotLoaded);
}

std::vector<std::string> AdMobBackfillAdAdapter::RewardedAdUnitIds() {
  // The settings have already dropped the empty entries.
  const std::vector<std::string> listed =
      TarvoAdSettings::Active().AdMobBackfillRewardedAdUnitIds();
  if (listed.empty()) kReporter.Write(LogLevel::Error, "AdMobRewardedAdUnitIds is EMPTY");
  std::vector<std::string> ids;
  for (size_t i = 0; i < listed.size(); ++i) {
    // Keeps the first occurrence and the order: a, b, a yields a, b and logs index 2.
    if (std::ranges::find(ids, listed[i]) == ids.end()) {
      ids.push_back(listed[i]);
    } else {
      kReporter.Write(LogLevel::Error,
                      "adMobAndroidRewardedAdUnitIds {}. Element is used BEFORE!!!", i);
    }
  }
  return ids;
}

void AdMobBackfillAdAdapter::StartRewardedAds() {
  const std::vector<std::string> ids = RewardedAdUnitIds();
  if (!ids.empty()) kReporter.Info("Rewarded IDs Size : {}", ids.size());
  // Numbers follow the list without duplicates, so a, a, b gives b the index 2, and the block
  // lists see that number.
  for (int index = 1; const std::string& id : ids) {
    auto& element = *_rewardedAdElements.emplace_back(
        std::make_unique<RewardedAdElement>(kReporter, AdFormat::Rewarded, id, index++));
    // Relayed before Request(), so that a load which ends at once is heard as well.
    Relay(*this, element.loaded, RewardedAdLoaded);
    Relay(*this, element.presenter.paid, RewardedAdPaid);
    Relay(*this, element.presenter.closed, RewardedAdClosed);
    Relay(*this, element.presenter.failedToShow, RewardedAdFailedToShow);
    element.Request();
  }
}

bool AdMobBackfillAdAdapter::IsRewardedReady() const {
  // Stops at the first ready slot, so stale ads in the slots behind it are not replaced by this
  // call.
  return std::ranges::any_of(_rewardedAdElements, &RewardedAdElement::IsReady);
}

void AdMobBackfillAdAdapter::ShowRewardedAd(AdResultCallback callback) {
  if (RequireInitialized("ShowRewardedAd")) {
    if (_rewardedAdElements.empty()) {
      kReporter.Info("ShowRewardedAd() _rewardedAdElements is NULL or EMPTY!");
    }
    // Goes in order of preference. A slot that is not busy but has nothing to show asks for a load
    // before it returns false, so a failed attempt also prompts the slots it passed over.
    for (const auto& element : _rewardedAdElements) {
      if (element->TryShow(callback)) return;
    }
  }
  Report(callback, RewardedAdResult::NotLoaded);
}

}  // namespace pondero

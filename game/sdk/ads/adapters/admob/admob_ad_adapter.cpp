/*
 * Runs a preload buffer for each full-screen format on the ad network and shows ads out of them.
 * The base class calls OnStarted once the network is up, which starts the banner at once and the
 * two buffers after delays. Preload starts a buffer only if GetPreloadConfiguration yields a
 * configuration, and records the outcome in isRunning, which is tested before an ad is taken. A
 * taken ad goes to the buffer's presenter, which from then on answers the caller.
 */
#include "game/sdk/ads/adapters/admob/admob_ad_adapter.h"

#include "engine/async/after.h"
#include "engine/base/strings.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/ads/adapters/admob/admob_ad_requests.h"
#include "game/sdk/ads/analytics/ad_analytics_message.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"

namespace pondero {
namespace {

constexpr AdMobReporter kReporter{"AdMobMediationManager", "admob-mediation",
                                  AdAnalyticsConstants::AdMob};
constexpr float kInterstitialDelay = 3;
constexpr float kRewardedDelay = 2;

}  // namespace

AdMobAdAdapter::AdMobAdAdapter()
    : AdMobAdapterBase(
          kReporter, "admob",
          {.adUnitId = [] { return TarvoAdSettings::Active().AdMobPreloadBannerAdUnitId(); },
           .hideLine = "HideBannerView",
           .destroyLine = "DestroyBannerView",
           .destroyResetsRetries = false}),
      _interstitial{AdFormat::Interstitial, 2, {kReporter, AdFormat::Interstitial}},
      _rewarded{AdFormat::Rewarded, 3, {kReporter, AdFormat::Rewarded}} {
  // The buffers are private, so outside listeners hear of paid ads through the adapter's own
  // events.
  Relay(*this, _interstitial.presenter.paid, InterstitialAdPaid);
  Relay(*this, _rewarded.presenter.paid, RewardedAdPaid);
}

std::string AdMobAdAdapter::InterstitialAdUnitId() {
  return TarvoAdSettings::Active().AdMobPreloadInterstitialAdUnitId();
}

std::string AdMobAdAdapter::RewardedAdUnitId() {
  return TarvoAdSettings::Active().AdMobPreloadRewardedAdUnitId();
}

std::string AdMobAdAdapter::Buffer::AdUnitId() const {
  return format == AdFormat::Rewarded ? RewardedAdUnitId() : InterstitialAdUnitId();
}

void AdMobAdAdapter::OnStarted() {
  // The preloads begin seconds later, so a listener that asks for a full-screen ad here still
  // finds none ready.
  Initialized();
  _banner.Start(_start.bannerViewPosition, _start.initializeBannerView);
  AfterRealtime(*this, kInterstitialDelay, [this] { Preload(_interstitial); });
  // Both waits count from this call, so the rewarded buffer starts after 3 + 2 = 5 seconds, two
  // seconds behind the interstitial one.
  AfterRealtime(*this, kInterstitialDelay + kRewardedDelay, [this] { Preload(_rewarded); });
}

void AdMobAdAdapter::OnStartFailed(const std::exception& error) {
  TarvoLogger::LogError(
      fmt::format("[TarvoSdkCheck] AdMobMediationManager.Init() failed: {}", error.what()));
}

void AdMobAdAdapter::OnDoNotSellChanged() {
  AdMobAdapterBase::OnDoNotSellChanged();
  // Buffered ads were requested under the old privacy answer, so a running buffer is stopped and
  // started again with a fresh request. A buffer still waiting for its first preload is skipped,
  // since that preload will read the new answer by itself.
  for (Buffer* buffer : {&_interstitial, &_rewarded}) {
    if (!buffer->isRunning) continue;
    AdNetwork().StopPreload(buffer->AdUnitId());
    Preload(*buffer);
  }
}

std::optional<platform::PreloadConfiguration> AdMobAdAdapter::GetPreloadConfiguration(
    const Buffer& buffer) const {
  const auto refuse = [&](std::string_view reason) {
    Log::Info("AdMobAdAdapter --> GetPreloadConfiguration()  Ad format: {} --> {}",
              ToUpper(WordsOf(buffer.format).title), reason);
    return std::nullopt;
  };
  if (IsAdMobBlocked(WordsOf(buffer.format).blockList)) return std::nullopt;
  if (buffer.AdUnitId().empty()) return refuse("AdMobAdUnitId is : !");
  // Only the interstitial has a start option that switches it off; the rewarded buffer depends on
  // its block list and unit id alone.
  if (buffer.format == AdFormat::Interstitial && !_start.initializeInterstitialAd) {
    return refuse("initializeAdFlag is : False");
  }
  return platform::PreloadConfiguration{buffer.AdUnitId(), AdMobAdRequests::Create(), buffer.size};
}

void AdMobAdAdapter::Preload(Buffer& buffer) {
  const auto configuration = GetPreloadConfiguration(buffer);
  // Written on refusal too, so a buffer that was stopped for a restart and then refused no longer
  // counts as ready.
  buffer.isRunning = configuration.has_value();
  if (!configuration) return;

  const AdFormat format = buffer.format;
  const std::string id = configuration->adUnitId;
  const std::string name = WordsOf(format).title + " " + id;
  // The callbacks run after this call has returned, so they hold copies of the format, id and
  // name.
  const auto onPreloaded = [=, this](const platform::AdResponseInfo& response) {
    kReporter.Info("Preload ad is available. - {}", name);
    kReporter.Loaded(format, id, response);
    if (format == AdFormat::Rewarded) RewardedAdLoaded();
  };
  const auto onFailed = [=](const platform::AdError& error) {
    kReporter.LoadFailed(format, id, error);
    if (format == AdFormat::Rewarded) kReporter.Info("Ad failed to preload. - {}", name);
  };
  const auto onExhausted = [=] { kReporter.Info("Preload ad is exhausted. - {}", name); };
  // Only onPreloaded touches the adapter, so it alone is wrapped in WhileAlive; the other two use
  // just their copies and the file's constant reporter.
  AdNetwork().StartPreload(format, *configuration,
                           {WhileAlive(*this, onPreloaded), onFailed, onExhausted});
}

bool AdMobAdAdapter::IsReady(const Buffer& buffer) {
  return buffer.isRunning && AdNetwork().HasPreloadedAd(buffer.AdUnitId());
}

void AdMobAdAdapter::PollAndShowInterstitialAd(AdShownCallback onComplete) {
  PollAndShow(_interstitial, ReportingShown(std::move(onComplete)));
}

void AdMobAdAdapter::PollAndShowRewardedAd(AdResultCallback callback) {
  PollAndShow(_rewarded, std::move(callback));
}

// Each refusal answers the caller with NotLoaded. Past the last check the callback belongs to the
// presenter.
void AdMobAdAdapter::PollAndShow(Buffer& buffer, AdResultCallback callback) {
  const AdFormatWords& words = WordsOf(buffer.format);
  const std::string operation = fmt::format("PollAndShow{}Ad", words.title);
  const auto refuse = [&] { Report(callback, RewardedAdResult::NotLoaded); };

  if (IsAdMobBlocked(words.blockList) || !RequireInitialized(operation)) return refuse();
  if (buffer.AdUnitId().empty()) {
    kReporter.Info("{}() --> AdMob{}AdUnitId is : !", operation, words.title);
    return refuse();
  }
  if (!IsReady(buffer)) {
    kReporter.Write(LogLevel::Warning, "preloaded {} ad is unavailable.", words.record);
    return refuse();
  }
  // Tested before the take, because an ad taken out of the buffer while another is showing would
  // be used up unseen.
  if (buffer.presenter.IsBusy()) return refuse();
  auto ad = AdNetwork().TakePreloadedAd(buffer.AdUnitId());
  if (!ad) return refuse();
  buffer.presenter.Show(std::move(ad), buffer.AdUnitId(), std::move(callback));
}

}  // namespace pondero

/*
 * Owns the single mediation object and passes requests and events between it and the game.
 * InitAdManager creates the mediation, either directly or from the consent event that
 * DeferInitUntilConsent waits for, then relays its events and raises OnReady. Both full-screen
 * formats go through ShowAsync, which logs the request, counts the show for the app-open ads and
 * reports the result. Without a mediation, queries and shows fall back to a harmless answer, with
 * a warning when something was to be shown.
 */
#include "game/sdk/ads/service/tarvo_ad_service.h"

#include "engine/async/after.h"
#include "engine/base/scope_exit.h"
#include "game/sdk/ads/analytics/ad_analytics_service.h"
#include "game/sdk/ads/mediation/ad_mediation_factory.h"
#include "game/sdk/ads/mediation/max_admob_ad_mediation.h"
#include "game/sdk/attribution/adjust_adapter.h"
#include "game/sdk/consent/tarvo_consent_state.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {
namespace {

using Service = TarvoAdService;

// A click on the banner leaves the app at once or not at all.
constexpr float kBannerClickSafeExitSeconds = 0.1f;

// Lives in Global, and is the owner of the subscriptions made through On and Relay.
struct State : Owner {
  Ref<AbstractAdMediation> mediation;
  Subscription waitForConsent;
  int showsUnderWay = 0;
};

// The typeid of a reference gives the class of the actual object, so the log names the concrete
// mediation and not the abstract base.
std::string ClassNameOf(const AbstractAdMediation& mediation) {
  return TypeName(typeid(mediation));
}

bool IsWaitingForConsent() { return Global<State>().waitForConsent.IsActive(); }

void WarnNotInitialized(std::string_view adType) {
  Log::Warning("[TarvoSdkCheck] AdService show: adType={} shown=False reason={}", adType,
               IsWaitingForConsent() ? "waiting_for_consent" : "ad_sdks_not_initialized");
}

// Needs a mediation that exists, and runs once for it, since a second run would deliver each event
// twice.
void RelayEvents(AbstractAdMediation& mediation) {
  const State& state = Global<State>();
  // App-open ads are set up only after AdMob reports that it is initialized.
  state.On(mediation.AdMobInitialized, [] {
    Service::OnAdMobInitialized();
    AppOpenAdAdapter::Init(TarvoAdServiceConfig::CreateInstance().appOpen);
  });
  state.On(mediation.BannerAdClicked, [] {
    // Set before the listeners hear of the click, so the exit is already marked when they react.
    AppOpenAdAdapter::SetSafeExit(kBannerClickSafeExitSeconds);
    Service::BannerAdClicked();
  });
  Relay(state, mediation.BannerAdShown, Service::BannerAdShown);
  Relay(state, mediation.BannerAdHidden, Service::BannerAdHidden);
  Relay(state, mediation.InterstitialAdClosed, Service::OnInterstitialAdClosed);
  Relay(state, mediation.RewardedAdLoaded, Service::OnRewardedAdLoaded);
  Relay(state, mediation.AdMobAdPaid, Service::OnAdMobAdRevenuePaid);
  // Only this mediation class has a MAX revenue event, so for other classes the cast gives null
  // and nothing is relayed.
  if (auto* maxFirst = dynamic_cast<MaxAdmobAdMediation*>(&mediation)) {
    Relay(state, maxFirst->MaxAdRevenuePaid, Service::OnMaxAdRevenuePaid);
  }
}

// Gives the reason a show would be refused at this moment, for the log alone; ShowAsync does not
// act on it. An empty result means that nothing is known to stand in the way.
std::optional<std::string> BlockReason(AdFormat format) {
  const auto mediation = Service::AdMediation();
  if (!mediation) return IsWaitingForConsent() ? "waiting_for_consent" : "not_initialized";
  if (format == AdFormat::Interstitial) return mediation->GetInterstitialBlockReason();
  if (!mediation->IsRewardedAdReady()) return "not_loaded";
  return std::nullopt;
}

// Counted, since a refused request may end while another one's ad is still on screen.
void CountShows(int change) {
  // If a second request is refused while an ad is showing, the count goes 1, 2, 1 and the status
  // stays true. It turns false only when the count is back at 0.
  AppOpenAdAdapter::SetWatchingAdsStatus((Global<State>().showsUnderWay += change) > 0);
}

// The callback and the task carry the same result, and the callback also runs, with false, when
// there is no mediation.
Task<bool> ShowAsync(AdFormat format, AdShownCallback onComplete) {
  const std::string& adType = WordsOf(format).record;
  // This local reference keeps the mediation alive while the coroutine is suspended.
  const auto mediation = Service::AdMediation();
  const auto name = mediation ? std::optional(ClassNameOf(*mediation)) : std::nullopt;
  if (SdkQaLog().LogDeliveryServiceEnabled()) {
    SdkQaLog().LogAdShowRequested(name, adType, BlockReason(format));
  }

  bool shown = false;
  if (mediation) {
    CountShows(+1);
    // Runs when the enclosing block ends, also if the show throws. The count has therefore already
    // dropped when the result is logged and onComplete is called, so a callback may start another
    // show.
    const ScopeExit done([] { CountShows(-1); });
    shown = co_await (format == AdFormat::Rewarded ? mediation->ShowRewardedAdAsync()
                                                   : mediation->ShowInterstitialAsync());
  } else {
    WarnNotInitialized(adType);
  }
  SdkQaLog().LogAdShowResult(name, adType, shown);
  if (onComplete) onComplete(shown);
  co_return shown;
}

}  // namespace

void TarvoAdService::InitAdManager(const std::optional<TarvoAdSettings>& settings) {
  if (IsAdManagerInitialized()) {
    return Log::Warning("[TarvoSdkCheck] AdService.InitAdManager called twice, ignoring");
  }
  const TarvoAdServiceConfig& config = TarvoAdServiceConfig::CreateInstance();
  // The block lists are given their hooks before the mediation is created, so they can answer from
  // its first request on.
  AdBlockHelper::Init(config.blockLists);
  Log::Info("AdService.InitAdManager Init called...");
  const Ref<AbstractAdMediation> mediation = AdMediationFactory::GetAdManager(settings);
  // Nothing has been stored at this point, so a later call with usable settings can still start
  // the service.
  if (!mediation || !settings) return;
  // Stored before Init runs, so a nested call to InitAdManager is ignored and the service already
  // answers with this mediation.
  Global<State>().mediation = mediation;
  mediation->Init(*settings, config);

  // Set before the analytics start. The network and campaign are read each time the provider is
  // called, not fixed here.
  AdAnalyticsService::Instance().ContextProvider = [] {
    return Json::Object({{"acquisition_network", AdjustAdapter::NetworkInfo()},
                         {"acquisition_campaign", AdjustAdapter::CampaignInfo()}});
  };
  AdAnalyticsService::Instance().InitAsync();
  RelayEvents(*mediation);
  // Raised last, so its listeners find the mediation stored and its events relayed.
  OnReady();
}

void TarvoAdService::DeferInitUntilConsent(const std::optional<TarvoAdSettings>& settings) {
  if (IsAdManagerInitialized() || IsWaitingForConsent()) return;
  State& state = Global<State>();
  // The settings are captured by value, because the caller's object may be gone when consent
  // arrives.
  state.waitForConsent = state.On(TarvoConsentState::OnConsentKnown, [settings] {
    // Consent can be known and still not allow ads; the subscription then stays, and a later event
    // may start the service.
    if (!TarvoGdprManager::CanRequestAds()) return;
    Global<State>().waitForConsent.Cancel();
    Log::Info("[TarvoSdkCheck] AdService init: started reason=consent_obtained");
    InitAdManager(settings);
  });
  Log::Warning("[TarvoSdkCheck] AdService init: deferred reason=ump_cannot_request_ads");
}

Ref<AbstractAdMediation> TarvoAdService::AdMediation() { return Global<State>().mediation; }

bool TarvoAdService::IsBannerViewVisible() {
  return AdMediation() && AdMediation()->IsBannerViewVisible();
}

bool TarvoAdService::ShouldDisplayBannerView() {
  return AdMediation() && AdMediation()->ShouldDisplayBannerView();
}

bool TarvoAdService::IsInterstitialAdReady() {
  return AdMediation() && AdMediation()->IsInterstitialAdReady();
}

bool TarvoAdService::IsRewardedAdReady() {
  return AdMediation() && AdMediation()->IsRewardedAdReady();
}

// An empty answer means that there is no mediation, which false would not tell apart from an ad
// that has not loaded.
std::optional<bool> TarvoAdService::IsInterstitialLoadedForQa() {
  if (!AdMediation()) return std::nullopt;
  return AdMediation()->IsInterstitialLoaded();
}

void TarvoAdService::ShowBanner() {
  if (!AdMediation()) return WarnNotInitialized("banner");
  AdMediation()->ShowBanner();
}

void TarvoAdService::HideBanner() {
  if (AdMediation()) AdMediation()->HideBanner();
}

void TarvoAdService::DestroyBanner() {
  if (AdMediation()) AdMediation()->DestroyBanner();
}

// The returned task is dropped, so the callback is the caller's only way to learn the result.
void TarvoAdService::ShowInterstitial(AdShownCallback onComplete) {
  ShowInterstitialAsync(std::move(onComplete));
}

void TarvoAdService::ShowRewardedAd(AdShownCallback onComplete) {
  ShowRewardedAdAsync(std::move(onComplete));
}

Task<bool> TarvoAdService::ShowInterstitialAsync(AdShownCallback onComplete) {
  return ShowAsync(AdFormat::Interstitial, std::move(onComplete));
}

Task<bool> TarvoAdService::ShowRewardedAdAsync(AdShownCallback onComplete) {
  return ShowAsync(AdFormat::Rewarded, std::move(onComplete));
}

}  // namespace pondero

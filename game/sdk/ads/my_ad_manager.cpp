/*
 * Joins purchases, remote pacing rules and the ad service into one set of static calls, with a few
 * flags of its own in a process-wide State. Init and Bind each attach their handlers once, in
 * either order. Completed shows are marked in AdGateState, whose snapshot the next evaluation
 * reads, so each show affects what is allowed after it. Shows and gate vetoes are sent to
 * analytics under the caller's source.
 */
#include "game/sdk/ads/my_ad_manager.h"

#include <limits>

#include "engine/async/after.h"
#include "engine/storage/settings.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/sdk/ads/adapters/max/max_context.h"
#include "game/sdk/ads/pacing/ad_free_bindings.h"
#include "game/sdk/ads/pacing/ad_gate.h"
#include "game/sdk/ads/pacing/ad_show_rules.h"
#include "game/sdk/ads/service/tarvo_ad_service.h"

namespace pondero {
namespace {

struct State : Owner {
  bool isInitialized = false;
  bool isBound = false;
  // What the game asked for, not what is on screen. The two differ while the ad service is still
  // starting.
  bool isBannerWanted = false;
};

IAdPurchases& Purchases() { return Seam<IAdPurchases>(); }

void SendShownEvent(const std::string& name, const std::string& source) {
  FirebaseEventManager::SendEvent(name, {{"source", AdGate::SourceOrUnknown(source)}});
}

// The level and bulb count are those at the moment the payment is reported, not when the ad was
// requested.
void OnMaxAdRevenuePaid(const platform::MediatedAdInfo& info) {
  const IAdLevels& levels = Seam<IAdLevels>();
  FirebaseEventManager::SendEvent("c_level_revenue",
                                  {{"level_no", EventValues::Level(levels.CurrentLevelNo())},
                                   {"level_id", levels.CurrentLevelID()},
                                   {"ad_type", info.adFormat},
                                   {"revenue", info.revenue},
                                   {"bulb_count", int64_t{Purchases().BulbCount()}}});
}

}  // namespace

void MyAdManager::Init() {
  State& state = Global<State>();
  // The exchange sets the flag and returns its old value: the first call sees false and goes on,
  // later calls stop here.
  if (std::exchange(state.isInitialized, true)) return;
  state.On(Seam<IAdLevels>().onLevelStarted, &AdGateState::ResetLevelCounter);
  AdFreeBannerBinding::Attach(Purchases(), &HideBanner);
  AdFreeLevelState::Attach(Purchases());
}

void MyAdManager::Bind() {
  State& state = Global<State>();
  // Has its own flag, so that an earlier Init does not block it. Attaching twice would send each
  // c_level_revenue event twice.
  if (std::exchange(state.isBound, true)) return;
  Relay(state, TarvoAdService::OnRewardedAdLoaded, RewardedAdLoaded);
  // The wish is read when the service becomes ready, not when this is attached, so a HideBanner in
  // between cancels it.
  state.On(TarvoAdService::OnReady, [] {
    if (Global<State>().isBannerWanted) TarvoAdService::ShowBanner();
  });
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
    state.On(MediationSdk().EventsOf(format).revenuePaid, &OnMaxAdRevenuePaid);
  }
}

void MyAdManager::ShowBanner() {
  Global<State>().isBannerWanted = true;
  // Before the service is up only the wish is recorded, and the OnReady handler acts on it later.
  if (TarvoAdService::IsAdManagerInitialized() && !IsBannerViewVisible()) {
    TarvoAdService::ShowBanner();
  }
}

void MyAdManager::HideBanner() {
  // The wish has to go too, or the OnReady handler could bring the banner back.
  Global<State>().isBannerWanted = false;
  TarvoAdService::HideBanner();
}

bool MyAdManager::IsBannerWanted() { return Global<State>().isBannerWanted; }

void MyAdManager::DestroyBanner() {
  Global<State>().isBannerWanted = false;
  TarvoAdService::DestroyBanner();
}

Task<bool> MyAdManager::ShowInterstitialAsync(std::string source) {
  // This decision goes to analytics only. It does not end the request, which still reaches the
  // service below.
  if (AdShowRules::ReportsInterstitialVeto(Purchases().IsAdsRemoved(), IsInterstitialRemoved(),
                                           Purchases().IsTimedAdFreeActive())) {
    AdGate::ReportIfVetoed("interstitial", source, EvaluateInterstitial());
  }
  // Asked in any case: the service checks the rules itself, and records the request for QA.
  if (!co_await TarvoAdService::ShowInterstitialAsync()) co_return false;
  // The count is read from the save, which may hold any number: it stops at the top of its range.
  const int watched = WatchedInterstitialCount();
  // At 2147483647 adding one would overflow, which is undefined for int. The setter still runs
  // then, and raises its event with the same number.
  SetWatchedInterstitialCount(watched < std::numeric_limits<int>::max() ? watched + 1 : watched);
  // Reached only after a completed show, so failed attempts do not use up the per-level cap or end
  // the first delay.
  AdGateState::MarkInterstitialShown();
  SendShownEvent("c_ad_interstitial_total", source);
  co_return true;
}

Task<MyAdManager::RewardedAdResult> MyAdManager::ShowRewardedAdAsync(
    std::string source, std::function<void(bool)> callback) {
  const AdDecision decision = EvaluateRewarded();
  AdGate::ReportIfVetoed("rewarded", source, decision);
  // Sampled before the show, because afterwards the ad may be spent and a cancelled one could not
  // be told from one that was never loaded.
  const bool wasReady = decision.IsAllowed() && TarvoAdService::IsRewardedAdReady();
  // The && stops a vetoed request before it reaches the service.
  const bool isRewarded = decision.IsAllowed() && co_await TarvoAdService::ShowRewardedAdAsync();
  if (isRewarded) {
    AdGateState::MarkRewardedWatched();
    SendShownEvent("c_ad_rewarded_total", source);
  }
  // Runs on every outcome, a veto included, and before the awaiting caller resumes. The rewarded
  // time is already marked by then.
  if (callback) callback(isRewarded);
  if (isRewarded) co_return RewardedAdResult::Rewarded;
  // A loaded ad that gave no reward is Cancelled. A veto leaves wasReady false, so it reads as
  // NotLoaded even if an ad was waiting.
  co_return wasReady ? RewardedAdResult::Cancelled : RewardedAdResult::NotLoaded;
}

bool MyAdManager::IsRewardedAdReady() {
  // Includes the gate, so that an offer is not made which ShowRewardedAdAsync would veto at that
  // moment.
  return TarvoAdService::IsRewardedAdReady() && EvaluateRewarded().IsAllowed();
}

// Asks the service alone; purchases and pacing are weighed in IsInterstitialAllowed.
bool MyAdManager::IsInterstitialAdReady() { return TarvoAdService::IsInterstitialAdReady(); }
bool MyAdManager::IsBannerViewVisible() { return TarvoAdService::IsBannerViewVisible(); }
bool MyAdManager::ShouldDisplayBannerView() { return TarvoAdService::ShouldDisplayBannerView(); }

bool MyAdManager::IsBannerAllowed() {
  return AdShowRules::ShowsBanner(Purchases().IsAdsRemoved(), Purchases().IsTimedAdFreeActive(),
                                  IsBannerGateAllowed());
}

bool MyAdManager::IsInterstitialAllowed() {
  return AdShowRules::ShowsInterstitial(Purchases().IsAdsRemoved(), IsInterstitialRemoved(),
                                        Purchases().IsTimedAdFreeActive(),
                                        EvaluateInterstitial().IsAllowed());
}

int MyAdManager::InterstitialCooldownSeconds() {
  return AdGate::ResolveCooldownSeconds(InterstitialConfigs::Config(), ReachedMainLevel());
}

int MyAdManager::ReachedMainLevel() { return Seam<IAdLevels>().ReachedMainLevel(); }

bool MyAdManager::IsInterstitialRemoved() { return Settings::GetBool(IS_INTERSTITIAL_REMOVED_KEY); }

void MyAdManager::SetIsInterstitialRemoved(bool isRemoved) {
  Settings::SetBool(IS_INTERSTITIAL_REMOVED_KEY, isRemoved);
  Settings::Flush();
}

int MyAdManager::WatchedInterstitialCount() {
  return Settings::GetInt(WATCHED_INTERSTITIAL_COUNT_KEY);
}

// Saves before raising the event, so a listener that reads the count back gets the new number.
void MyAdManager::SetWatchedInterstitialCount(int count) {
  Settings::SetInt(WATCHED_INTERSTITIAL_COUNT_KEY, count);
  Settings::Flush();
  OnWatchedInterstitialCountChanged(count);
}

// The snapshot, clock and reached level are read anew on each call. Time windows run out between
// calls, so a decision should not be kept for later.
AdDecision MyAdManager::EvaluateInterstitial() {
  return AdGate::EvaluateInterstitial(InterstitialConfigs::Config(), AdGateState::Snapshot(),
                                      DateTime::UtcNow(), ReachedMainLevel());
}

AdDecision MyAdManager::EvaluateRewarded() {
  return AdGate::EvaluateRewarded(RewardedConfigs::Config(), AdGateState::Snapshot(),
                                  DateTime::UtcNow(), ReachedMainLevel());
}

bool MyAdManager::IsBannerGateAllowed() {
  return AdGate::EvaluateBanner(BannerConfigs::Config(), AdGateState::Snapshot(),
                                DateTime::UtcNow(), ReachedMainLevel())
      .IsAllowed();
}

}  // namespace pondero

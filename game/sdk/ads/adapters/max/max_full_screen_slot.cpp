/*
 * Takes one full-screen format through its cycle of loading, showing and making room for the next
 * ad. SetUp subscribes to the SDK once and may start the first load; after that the SDK's events
 * move the load state. Show accepts one caller at a time and keeps the callback in a PendingShow,
 * which the reward, hide and failure handlers finish with the first result that arrives. A derived
 * slot can replace the loading and the picking of the ad, while the order of steps around a show
 * stays here.
 */
#include "game/sdk/ads/adapters/max/max_full_screen_slot.h"

#include "engine/async/after.h"
#include "engine/base/log.h"
#include "game/sdk/ads/service/ad_block_helper.h"
#include "game/sdk/ads/service/tarvo_ad_settings.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {

using platform::AdError;
using platform::MediatedAdInfo;

MaxFullScreenSlot::MaxFullScreenSlot(std::shared_ptr<const MaxContext> context, AdFormat format,
                                     int retryCapExponent)
    : _format(format), _context(std::move(context)), _backoff(retryCapExponent) {
  const MaxAdAdapterOptions& o = _context->options;
  // The options are copied once, so the rest of the class can follow one policy without asking for
  // the format again.
  _policy = IsRewarded()
                ? Policy{o.AutoLoadRewardedOnInit, o.AutoLoadRewardedOnShowFail,
                         o.AutoLoadRewardedAfterDismiss, o.AutoRetryRewardedOnLoadFail}
                : Policy{o.AutoLoadInterstitialOnInit, o.AutoLoadInterstitialOnShowFail,
                         o.AutoLoadInterstitialAfterDismiss, o.AutoRetryInterstitialOnLoadFail};
}

std::string MaxFullScreenSlot::AdUnitId() const {
  const TarvoAdSettings& settings = TarvoAdSettings::Active();
  return IsRewarded() ? settings.MaxRewardedAdUnitId() : settings.MaxInterstitialAdUnitId();
}

bool MaxFullScreenSlot::IsBlocked() const {
  return AdBlockHelper::IsAdTypeBlocked(MaxContext::kBlockListNetwork, Words().blockList);
}

bool MaxFullScreenSlot::HasUnit(const std::string& adUnitId, std::string_view operation) const {
  if (!adUnitId.empty()) return true;
  Log::Info("MaxAdAdapter --> {}() --> Max{}AdUnitId is : !", operation, Words().title);
  return false;
}

void MaxFullScreenSlot::SetUp() {
  if (IsBlocked() || !HasUnit(AdUnitId(), fmt::format("Initialize{}Ads", Words().title))) return;
  if (!IsRewarded() && !_context->start.initializeInterstitialAd) {
    Log::Info(
        "MaxAdAdapter --> InitializeInterstitialAds() --> InitializeInterstitialAd is : False");
    return;
  }
  // Marks the slot as set up and leaves if it already was; a second Listen would handle each event
  // twice.
  if (std::exchange(_isSetUp, true)) return;
  Listen();
  if (_context->options.DisableMaxAutoRetries) {
    MediationSdk().SetUnitParameter(AdUnitId(), DisableAutoRetriesExtraParameterKey, "true");
  }
  if (_policy.loadOnInit) Load();
}

void MaxFullScreenSlot::Listen() {
  auto& events = MediationSdk().EventsOf(_format);
  On(events.loaded, [this](const MediatedAdInfo& info) { OnLoaded(info); });
  On(events.loadFailed,
     [this](const std::string& unit, const AdError& error) { OnLoadFailed(unit, error); });
  On(events.displayed, [this](const MediatedAdInfo& info) { OnDisplayed(info); });
  On(events.displayFailed,
     [this](const MediatedAdInfo& info, const AdError& error) { OnDisplayFailed(info, error); });
  // The reward takes the pending callback, so the Cancelled from a later OnHidden finds nobody
  // waiting. An ad closed without a reward has only that Cancelled to report.
  On(events.receivedReward, [this] { _show.Finish(RewardedAdResult::Rewarded); });
  On(events.hidden, [this] { OnHidden(); });
  On(events.revenuePaid, [this](const MediatedAdInfo& info) { revenuePaid(info); });
}

void MaxFullScreenSlot::SetBidFloor(double floor) {
  if (AdUnitId().empty()) return;
  MediationSdk().SetUnitParameter(AdUnitId(), BidFloorExtraParameterKey,
                                  floor > 0 ? fmt::format("{}", floor) : "");
}

void MaxFullScreenSlot::Load() {
  if (IsBlocked() || !HasUnit(AdUnitId(), IsRewarded() ? "LoadRewardedAd" : "LoadInterstitial")) {
    return;
  }
  if (!_isSetUp || _state == LoadState::Loading) return;
  // A Loaded state alone is not enough: if the SDK no longer has the ad ready, a new load goes
  // out.
  if (_state == LoadState::Loaded && IsReady()) return;
  _state = LoadState::Loading;
  MediationSdk().Load(_format, AdUnitId());
}

bool MaxFullScreenSlot::IsReady() const { return _isSetUp && MediationSdk().IsReady(AdUnitId()); }

void MaxFullScreenSlot::Show(AdResultCallback callback) {
  if (!_context->IsInitialized()) {
    LogNotInitialized();
    return Report(callback, RewardedAdResult::NotInitialized);
  }
  if (!HasUnit(AdUnitId(), ShowOperation())) {
    return Report(callback, RewardedAdResult::NotInitialized);
  }
  // A late set-up, for example after a block was lifted, may start a load, but this caller is
  // still told NotInitialized and has to ask again.
  if (!_isSetUp) {
    SetUp();
    return Report(callback, RewardedAdResult::NotInitialized);
  }
  // Taking over the callback would leave the first caller waiting for ever.
  if (_show.IsWaiting()) return Report(callback, RewardedAdResult::NotLoaded);
  if (!IsReady()) {
    if (_policy.loadOnShowFail) Load();
    return Report(callback, RewardedAdResult::NotLoaded);
  }
  // The caller is stored before Present, so that an event raised from inside the SDK's show call
  // already finds it.
  _show.Begin(std::move(callback));
  // Interstitials are muted before the SDK takes over, rewarded ads only once OnDisplayed confirms
  // them. OnHidden ends the muting for both.
  if (!IsRewarded()) _context->SetMuted(true);
  Present();
}

void MaxFullScreenSlot::LogNotInitialized() const {
  Log::Info("{}() --> {}!", ShowOperation(),
            IsRewarded() ? EnumName(_context->state) : "Not initialized");
}

void MaxFullScreenSlot::Present() { MediationSdk().Show(_format, AdUnitId()); }

void MaxFullScreenSlot::OnLoaded(const MediatedAdInfo& info) {
  _backoff.Reset();
  _state = LoadState::Loaded;
  loaded();
  SdkQaLog().LogMaxAdLoaded(LogAdType(info.adUnitId), info);
}

void MaxFullScreenSlot::OnLoadFailed(const std::string& adUnitId, const AdError& error) {
  SdkQaLog().LogMaxAdLoadFailed(LogAdType(adUnitId), adUnitId, error);
  RetryOrGiveUp([this] { Load(); });
  if (IsRewarded()) _show.Finish(RewardedAdResult::FailedToLoad);
}

void MaxFullScreenSlot::RetryOrGiveUp(std::function<void()> retry) {
  // Giving up frees the state at once, so a later Load can start anew, and only this path raises
  // loadFailed.
  if (!_policy.retryOnLoadFail) {
    _state = LoadState::NotLoaded;
    return loadFailed();
  }
  // The state stays Loading during the wait, which turns other load requests away.
  AfterRealtime(*this, _backoff.NextWait(), [this, retry = std::move(retry)] {
    // Has to come before the retry, since Load returns early while the state is Loading.
    _state = LoadState::NotLoaded;
    retry();
  });
}

void MaxFullScreenSlot::OnDisplayed(const MediatedAdInfo& info) {
  SdkQaLog().LogMaxAdShown(LogAdType(info.adUnitId), info);
  // A rewarded ad counts as spent as soon as it is on screen, so the next one can load while it
  // plays. An interstitial stays Loaded until it is hidden or fails to display.
  if (!IsRewarded()) return;
  OnSpent();
  _context->SetMuted(true);
}

void MaxFullScreenSlot::OnDisplayFailed(const MediatedAdInfo& info, const AdError& error) {
  SdkQaLog().LogMaxAdShowFailed(LogAdType(info.adUnitId), error, info);
  // Load has to find the state already cleared, or it could take the failed ad for one still on
  // hand.
  OnSpent();
  if (_policy.loadOnShowFail) Load();
  if (!IsRewarded()) _context->SetMuted(false);
  _show.Finish(RewardedAdResult::FailedToDisplay);
  failedToDisplay();
}

void MaxFullScreenSlot::OnHidden() {
  OnSpent();
  if (_policy.loadAfterDismiss) Load();
  _context->SetMuted(false);
  // Reported after the reload has been requested and the sound restored, because the callback may
  // start the next show at once.
  _show.Finish(RewardedAdResult::Cancelled);
  dismissed();
}

}  // namespace pondero

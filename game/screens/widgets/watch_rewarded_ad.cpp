/*
 * Plays a rewarded ad and pays bulbs for it. Watch() holds the game, shows the ad, and in the ad's
 * callback grants the bulbs, starts their flight and tells the owner. Refresh() handles visibility
 * apart from that, from the owner's rule and the ad's readiness. The popup wraps one such offer
 * and supplies the names for its events.
 */
#include "game/screens/widgets/watch_rewarded_ad.h"

#include "engine/base/scope_exit.h"
#include "game/config/records/economy_configs.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/amount_text.h"
#include "game/core/pause/game_pause.h"
#include "game/core/services/game_services.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/extras/flights/reward_flight.h"
#include "game/level/tools/toucher.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {

REGISTER_COMPONENT(WatchRewardedAd);
REGISTER_COMPONENT(WatchRewardedAdPopup);

void WatchRewardedAd::GrantRewardedBulbs(int amount, std::string_view placement) {
  GameServices::Get<EconomyManager>().AddBulb(amount, "rewarded_ad", placement);
}

void WatchRewardedAd::OnCreate() {
  if (hideWhileNoAdReady) On(MyAdManager::RewardedAdLoaded, [this] { Refresh(); });
  // A Button wins over a Toucher, and only one of them is connected, so a tap starts one ad.
  if (const Ref<Button> button = Get<Button>()) {
    On(button->onClick, [this] { Watch(); });
  } else if (const Ref<Toucher> toucher = Get<Toucher>()) {
    On(toucher->onClick, [this] { Watch(); });
  }
}

void WatchRewardedAd::OnEnable() {
  // Read again at every enabling. Watch() pays this stored number, so the player gets what the
  // label promised.
  _rewardAmount = EconomyConfigs::Config().rewardedBulb;
  rewardAmountText->SetText(amountPrefix + AmountText(_rewardAmount));
  Refresh();
}

void WatchRewardedAd::OnRewarded(std::function<std::string()> rewardedAdSourceGetter,
                                 std::function<void()> onRewardedCallback) {
  _rewardedAdSourceGetter = std::move(rewardedAdSourceGetter);
  _onRewardedCallback = std::move(onRewardedCallback);
}

void WatchRewardedAd::SetVisibilityRule(std::function<bool()> enabledByRule,
                                        std::function<void(bool)> onVisibilityChanged) {
  _enabledByRule = std::move(enabledByRule);
  _onVisibilityChanged = std::move(onVisibilityChanged);
  // Applies the new rule at once. SetReadinessSource does not do this, so a new source counts from
  // the next Refresh().
  Refresh();
}

void WatchRewardedAd::SetReadinessSource(std::function<bool()> isRewardedAdReady) {
  _isRewardedAdReady = std::move(isRewardedAdReady);
}

void WatchRewardedAd::Refresh() {
  if (!hideWhileNoAdReady || !IsAlive() || !visibilityGroup) return;
  const bool isReady = _isRewardedAdReady ? _isRewardedAdReady() : MyAdManager::IsRewardedAdReady();
  _isShown = RewardedPlacement::IsShown(_enabledByRule && _enabledByRule(), isReady);
  // Hidden by transparency and not by deactivation. An invisible group could still catch taps, so
  // interaction and hit blocking are switched along with it.
  visibilityGroup->alpha = _isShown ? 1 : 0;
  visibilityGroup->interactable = _isShown;
  visibilityGroup->SetBlocksHits(_isShown);
  // Called at every refresh that gets this far, even if the visibility stayed the same.
  if (_onVisibilityChanged) _onVisibilityChanged(_isShown);
}

Task<> WatchRewardedAd::Watch() {
  // The ad covers the screen as a popup does, and holds the game still as one does: a stage behind
  // it, whose clock would run on, waits for the player to come back.
  GamePause::Hold(this);
  // Releases the hold however the coroutine ends, by an exception as well.
  const ScopeExit resume([self = Ref<WatchRewardedAd>(this)] { GamePause::Release(self); });
  try {
    const auto from = RewardFlightSource::FromRect(flightSource ? flightSource : Get<Rect>());
    const std::string placement = _rewardedAdSourceGetter ? _rewardedAdSourceGetter() : "";
    // Amount, start and placement are captured as copies, so an earned reward is paid even if this
    // component is gone by then. Only the owner's callback needs it alive.
    co_await MyAdManager::ShowRewardedAdAsync(
        placement, [self = Ref<WatchRewardedAd>(this), amount = _rewardAmount, from,
                    placement](bool isEarned) {
          if (!isEarned) return;
          GrantRewardedBulbs(amount, placement);
          RewardFlight::Fly(RewardKind::Bulb, amount, from);
          if (self && self->_onRewardedCallback) self->_onRewardedCallback();
        });
    // Showing an ad may leave none ready, so the visibility is checked again.
    Refresh();
  } catch (const std::exception& error) {
    // The click handlers do not await Watch(), so the error is logged here and goes no further.
    Log::Error("Error while watching rewarded ad: {}", error.what());
  }
}

void WatchRewardedAdPopup::OnCreate() {
  PopupBase::OnCreate();
  On(watchButton->onClick, [this] { SetActivationStateAsync(false); });
  // Both callbacks read the fields when they run, because the names arrive with
  // InitializeAndShowAsync, after creation.
  watchRewardedAd->OnRewarded(
      [this] { return _eventSource; },
      [this] { FirebaseConstants::SendRewardedEvent(_eventSource, _parameterSource); });
}

Task<> WatchRewardedAdPopup::InitializeAndShowAsync(std::string eventSource,
                                                    std::string parameterSource) {
  _eventSource = std::move(eventSource);
  _parameterSource = std::move(parameterSource);
  return SetActivationStateAsync(true);
}

}  // namespace pondero

/*
 * Shows one full-screen ad and turns its events into a result for the caller and events for the
 * owner. Show subscribes before it calls the ad's own Show, so early events are heard. A close or
 * a failed display leads to End, which frees the presenter.
 */
#include "game/sdk/ads/adapters/admob/admob_presenter.h"

#include "engine/async/after.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {
namespace {

// The network may report a reward this long after the ad has closed.
constexpr float kLateRewardSeconds = 1;

}  // namespace

void AdMobPresenter::Show(std::shared_ptr<platform::IFullScreenAd> ad, std::string adUnitId,
                          AdResultCallback callback) {
  _isBusy = true;
  _show.Begin(std::move(callback));
  // The previous ad and its subscriptions are released here and not in End, which may be running
  // inside one of that ad's events.
  _adScope = std::make_unique<Owner>();
  _ad = std::move(ad);

  _adScope->On(_ad->opened, [=, this] { _reporter.Shown(_format, adUnitId, _ad->responseInfo); });
  _adScope->On(_ad->rewarded, [this](const platform::AdReward& reward) { OnReward(reward); });
  _adScope->On(_ad->closed, [this] { OnClosed(); });
  _adScope->On(_ad->failedToShow, [=, this](const platform::AdError& error) {
    _reporter.ShowFailed(_format, adUnitId, error);
    End(RewardedAdResult::FailedToDisplay, failedToShow);
  });
  _adScope->On(_ad->paid, [=, this](const platform::AdValue& value) {
    const AdMobPaidEvent event{WordsOf(_format).type, adUnitId, value, _ad->responseInfo};
    paid(event);
    _reporter.Paid(_format, event);
  });
  _ad->Show();
}

void AdMobPresenter::OnReward(const platform::AdReward& reward) {
  _reporter.Info("Rewarded ad granted a reward: {} {}", reward.amount, reward.type);
  // Finishes at the reward without waiting for the close, but the presenter stays busy until End.
  _show.Finish(RewardedAdResult::Rewarded);
}

void AdMobPresenter::OnClosed() {
  if (_format != AdFormat::Rewarded) {
    _reporter.Info("Interstitial ad full screen content closed.");
    return End(RewardedAdResult::Cancelled, closed);
  }
  _reporter.Info("HandleRewardedAdClosed() called");
  _reporter.Info("Rewarded Close wait for 1 second...");
  // A reward that comes 0.4 seconds after the close still reaches _show before Cancelled does. The
  // presenter remains busy during the wait.
  AfterRealtime(*this, kLateRewardSeconds, [this] {
    _reporter.Info("Rewarded ad full screen content closed. : {}", TrueOrFalse(!_show.IsWaiting()));
    End(RewardedAdResult::Cancelled, closed);
  });
}

void AdMobPresenter::End(RewardedAdResult result, const Event<>& announce) {
  // Cleared before anyone is told, so that the caller or a listener can start the next show
  // straight away.
  _isBusy = false;
  spent();
  _show.Finish(result);
  announce();
}

}  // namespace pondero

#pragma once

#include <memory>

#include "engine/base/owner.h"
#include "game/sdk/ads/adapters/admob/admob_reporter.h"
#include "game/sdk/ads/adapters/pending_show.h"

namespace pondero {

// Sees the ad network's interstitials or rewarded ads through their show, one at a time.
class AdMobPresenter : public Owner {
 public:
  // The ad is used up. Comes before the caller hears the result, the next two after it.
  Event<> spent;
  Event<> closed;
  Event<> failedToShow;
  Event<AdMobPaidEvent> paid;

  AdMobPresenter(AdMobReporter reporter, AdFormat format) : _reporter(reporter), _format(format) {}

  // A show under way must not be replaced: its caller would wait for ever.
  bool IsBusy() const { return _isBusy; }
  void Show(std::shared_ptr<platform::IFullScreenAd> ad, std::string adUnitId,
            AdResultCallback callback);

 private:
  void OnReward(const platform::AdReward& reward);
  void OnClosed();
  void End(RewardedAdResult result, const Event<>& announce);

  AdMobReporter _reporter;
  AdFormat _format;
  std::shared_ptr<platform::IFullScreenAd> _ad;
  // Owns the subscriptions to the latest ad.
  std::unique_ptr<Owner> _adScope;
  PendingShow _show;
  bool _isBusy = false;
};

}  // namespace pondero

#pragma once

#include "game/sdk/ads/adapters/admob/admob_presenter.h"
#include "game/sdk/ads/adapters/retry_backoff.h"

namespace pondero {

// One full-screen unit of the backfill: holds one ad, and loads the next when that is spent.
class AdMobBackfillSlot : public Owner {
 public:
  Event<> loaded;
  AdMobPresenter presenter;

  // The index is the unit's place among the rewarded units, from 1, for the block lists.
  AdMobBackfillSlot(AdMobReporter reporter, AdFormat format, std::string adUnitId, int index = 0);

  LoadState State() const { return _state; }
  void Request();
  void Destroy();
  // Replaces an ad that can no longer be shown, since nobody shows what is not ready.
  bool IsReady();
  // Without an ad it asks for one, and leaves the callback alone.
  bool TryShow(const AdResultCallback& callback);

 private:
  bool CanShow() const { return _ad && _ad->CanShow(); }
  bool IsStale() const { return _state == LoadState::Loaded && !presenter.IsBusy() && !CanShow(); }
  void OnLoadDone(std::shared_ptr<platform::IFullScreenAd> ad,
                  const std::optional<platform::AdError>& error);
  void RetryLater();
  void RequestAnew();

  AdMobReporter _reporter;
  AdFormat _format;
  std::string _adUnitId;
  int _index;
  RetryBackoff _backoff;
  LoadState _state = LoadState::NotLoaded;
  std::shared_ptr<platform::IFullScreenAd> _ad;
};

using RewardedAdElement = AdMobBackfillSlot;

}  // namespace pondero

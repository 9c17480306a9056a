/*
 * Keeps one ad unit supplied. Request loads an ad, OnLoadDone stores it or schedules a retry, and
 * the presenter's spent event starts the next load. _state guards this cycle: Request goes ahead
 * only when nothing is loaded or loading, or when the loaded ad has gone stale.
 */
#include "game/sdk/ads/adapters/admob/admob_backfill_slot.h"

#include "engine/async/after.h"
#include "game/sdk/ads/adapters/admob/admob_ad_requests.h"

namespace pondero {

AdMobBackfillSlot::AdMobBackfillSlot(AdMobReporter reporter, AdFormat format, std::string adUnitId,
                                     int index)
    : presenter(reporter, format),
      _reporter(reporter),
      _format(format),
      _adUnitId(std::move(adUnitId)),
      _index(index),
      _backoff(format == AdFormat::Rewarded ? 6 : 5) {
  On(presenter.spent, [this] { RequestAnew(); });
}

void AdMobBackfillSlot::Request() {
  const AdFormatWords& words = WordsOf(_format);
  if (IsAdMobBlocked(words.blockList, _index)) return;
  if (_state != LoadState::NotLoaded && !IsStale()) return;
  _state = LoadState::Loading;
  try {
    // After a show this drops only the slot's reference; the presenter still holds the ad, whose
    // event may be running right now.
    if (_ad) Destroy();
    _reporter.Info("Loading {} ad.", words.record);
    AdNetwork().Load(_format, _adUnitId, AdMobAdRequests::Create(),
                     WhileAlive(*this, [this](auto ad, auto error) { OnLoadDone(ad, error); }));
  } catch (const std::exception& error) {
    _reporter.Write(LogLevel::Error, "Request{}Ad() --> {}", words.title, error.what());
    RetryLater();
  }
}

void AdMobBackfillSlot::Destroy() {
  _reporter.Info("Destroying {} ad.", WordsOf(_format).record);
  _ad.reset();
}

void AdMobBackfillSlot::OnLoadDone(std::shared_ptr<platform::IFullScreenAd> ad,
                                   const std::optional<platform::AdError>& error) {
  if (error || !ad) {
    _reporter.LoadFailed(_format, _adUnitId, error);
    return RetryLater();
  }
  _reporter.Info("{} ad loaded with response : {}", WordsOf(_format).title,
                 Describe(ad->responseInfo));
  _ad = std::move(ad);
  _backoff.Reset();
  _state = LoadState::Loaded;
  _reporter.Loaded(_format, _adUnitId, _ad->responseInfo);
  // Raised last, so a listener that shows an ad at once finds it stored and the state Loaded.
  loaded();
}

// The state stays Loading during the wait, which turns other requests away.
void AdMobBackfillSlot::RetryLater() {
  AfterRealtime(*this, _backoff.NextWait(), [this] { RequestAnew(); });
}

void AdMobBackfillSlot::RequestAnew() {
  // Without this reset Request() would return at once after a failed load, since the state is
  // still Loading.
  _state = LoadState::NotLoaded;
  Request();
}

bool AdMobBackfillSlot::IsReady() {
  if (IsStale()) Request();
  return CanShow();
}

bool AdMobBackfillSlot::TryShow(const AdResultCallback& callback) {
  if (presenter.IsBusy()) return false;
  if (!CanShow()) {
    Request();
    return false;
  }
  // The slot keeps its reference and stays Loaded during the show; the next load waits for spent.
  presenter.Show(_ad, _adUnitId, callback);
  return true;
}

}  // namespace pondero

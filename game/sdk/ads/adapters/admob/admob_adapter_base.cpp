/*
 * Drives the start that the adapters share. Init claims it through BeginStart and asks the network
 * to start; FinishStart then marks the state, subscribes to privacy changes and hands over to the
 * subclass through OnStarted.
 */
#include "game/sdk/ads/adapters/admob/admob_adapter_base.h"

#include "engine/async/after.h"
#include "game/sdk/ads/adapters/admob/admob_ad_requests.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"
#include "game/sdk/sdk_qa_log.h"

namespace pondero {

AdMobAdapterBase::AdMobAdapterBase(AdMobReporter reporter, std::string qaSdkName,
                                   AdMobBanner::Traits banner)
    : _reporter(reporter), _banner(reporter, std::move(banner)), _qaSdkName(std::move(qaSdkName)) {}

void AdMobAdapterBase::Init(const AdMobStartOptions& start) {
  if (!BeginStart(start)) return;
  try {
    AdNetwork().Start({.pauseAppInBackground = true}, WhileAlive(*this, [this] { FinishStart(); }));
  } catch (const std::exception& error) {
    SdkQaLog().LogSdkInitFailure(_qaSdkName, error.what());
    OnStartFailed(error);
    // Allows a later Init to try again. Until OnStartFailed has returned the state is still
    // Initializing, so an Init from inside that hook is turned away.
    _state = InitState::NotInitialized;
  }
}

bool AdMobAdapterBase::BeginStart(const AdMobStartOptions& start) {
  if (_state != InitState::NotInitialized || IsAdMobBlocked("all")) return false;
  _state = InitState::Initializing;
  _start = start;
  return true;
}

void AdMobAdapterBase::FinishStart() {
  // Set before OnStarted, because listeners called from there may use methods that go through
  // RequireInitialized.
  _state = InitState::Initialized;
  SdkQaLog().LogSdkInitSuccess(_qaSdkName);
  On(TarvoGdprManager::DoNotSellChanged, [this] { OnDoNotSellChanged(); });
  OnStarted();
}

bool AdMobAdapterBase::RequireInitialized(std::string_view operation) const {
  if (_state == InitState::Initialized) return true;
  _reporter.Info("{}() --> {}!", operation, _state);
  return false;
}

bool AdMobAdapterBase::TryShowBannerView() {
  return RequireInitialized("TryShowBannerView") && _banner.TryShowBannerView();
}

}  // namespace pondero

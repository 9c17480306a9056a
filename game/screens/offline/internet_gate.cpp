/*
 * Decides from the config, the reached level and the exemption whether the online check is armed,
 * and turns the monitor's results into showing or hiding the blocking popup. Init has to come
 * first, as Reevaluate returns at once without it. While armed, an evaluation passes the config on
 * to the monitor and the runner, and the runner's hook leads back to Reevaluate before a tick. A
 * refresh from the popup goes to the monitor, whose completion event ends the busy state.
 */
#include "game/screens/offline/internet_gate.h"

#include "engine/base/global.h"
#include "game/screens/offline/internet_check_runner.h"

namespace pondero {
namespace {

InternetConnectionMonitor& Monitor() { return Global<InternetConnectionMonitor>(); }

}  // namespace

void InternetGate::Init(InternetGateBindings bindings) {
  if (IsInitialized()) return Log::Error("InternetGate --> Already initialized!");
  if (!bindings.Config || !bindings.ReachedLevelNo || !bindings.Presenter)
    return Log::Error("InternetGate --> Init requires Config, ReachedLevelNo and Presenter.");
  _bindings = std::move(bindings);
  On(Monitor().OnStatusChanged, [this](ConnectionStatus status) { ApplyStatus(status); });
  On(Monitor().OnCheckCompleted, [this](ConnectionStatus status) {
    ApplyStatus(status);
    ReleaseBusy();
  });
  Reevaluate();
}

void InternetGate::Reevaluate() {
  if (!IsInitialized()) return;
  const std::optional<InternetCheckConfig> config = _bindings.Config();
  // Without a config the previous state stands, armed or not.
  if (!config) return;
  const bool isWanted = config->enabled && !(_bindings.IsExempt && _bindings.IsExempt());
  // Arming latches: with a limit of 5, level 6 arms the gate, and it stays armed until the check
  // is disabled or the player is exempt.
  _isArmed = isWanted && (_isArmed || _bindings.ReachedLevelNo() > config->offlineLevelLimit);
  if (_isArmed) {
    Monitor().Configure(*config);
    InternetCheckRunner::SetInterval(config->checkIntervalSeconds);
    // Set only when empty, because this method also runs from inside the hook, and assigning again
    // would replace the function that is executing.
    if (auto& hook = InternetCheckRunner::EnsureExists()->OnBeforeTick; !hook)
      hook = [this] { Reevaluate(); };
  } else {
    HidePresenter();
  }
  InternetCheckRunner::SetRunning(_isArmed);
}

void InternetGate::ApplyStatus(ConnectionStatus status) {
  if (!_isArmed) return;
  if (status == ConnectionStatus::Connected) {
    HidePresenter();
  } else if (status == ConnectionStatus::Disconnected &&
             (!_bindings.ShouldRunCheck || _bindings.ShouldRunCheck())) {
    _bindings.Presenter->ShowBlocking([this] { RequestImmediateCheck(); });
  }
}

void InternetGate::RequestImmediateCheck() {
  if (!_isArmed) return;
  if (_bindings.Presenter->IsShowing()) {
    _isBusyRequested = true;
    _bindings.Presenter->SetBusy(true);
  }
  // A throw may come before the completion event that normally ends the busy state, so it is ended
  // here too.
  try {
    Monitor().ForceCheck();
  } catch (...) {
    ReleaseBusy();
    throw;
  }
}

void InternetGate::HidePresenter() {
  _isBusyRequested = false;
  _bindings.Presenter->Hide();
}

void InternetGate::ReleaseBusy() {
  if (std::exchange(_isBusyRequested, false)) _bindings.Presenter->SetBusy(false);
}

}  // namespace pondero

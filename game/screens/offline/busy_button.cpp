/*
 * Switches a button between its label and a spinner, and delays the end of the busy look until its
 * minimum time has passed. Times and tweens are unscaled, so a paused game does not hold them up.
 */
#include "game/screens/offline/busy_button.h"

#include "engine/base/time.h"

namespace pondero {

REGISTER_COMPONENT(BusyButton);

void BusyButton::SetBusy(bool isBusy) {
  if (isBusy) {
    // Work that starts again cancels a waiting release and renews the minimum time, without
    // restarting the spin.
    _busyReleaseTween.Kill();
    _busyStartedAtRealtime = Time::Real();
    if (!_isBusy) ShowBusy(true);
    return;
  }
  if (!_isBusy || _busyReleaseTween.IsActive()) return;
  // Busy since 10.0 and released at 10.2 leaves 0.4 seconds to wait.
  const float remaining =
      MinimumBusySeconds - static_cast<float>(Time::Real() - _busyStartedAtRealtime);
  if (remaining <= 0) return Clear();
  _busyReleaseTween = DelayedCall(remaining, [this] { Clear(); }).SetUnscaled();
}

void BusyButton::ShowBusy(bool isBusy) {
  _isBusy = isBusy;
  _busySpinTween.Kill();
  _busyReleaseTween.Kill();
  busySpinner->SetActive(isBusy);
  label->SetActive(!isBusy);
  Get<Button>()->interactable = !isBusy;
  if (!isBusy) return;
  busySpinner->SetLocalAngle(0);
  _busySpinTween = RotateBy(busySpinner, -360, busySpinnerSecondsPerTurn)
                       .SetEase(Ease::Linear)
                       .SetLoops(kForever)
                       .SetUnscaled();
}

}  // namespace pondero

#pragma once

#include "engine/ui/button.h"
#include "engine/ui/ui_tweening.h"
#include "game/libs/prelude.h"

namespace pondero {

// Swaps the label of the Button on its object for a spinner, long enough to be seen.
class BusyButton final : public UiActor {
 public:
  static constexpr float MinimumBusySeconds = 0.6f;

  Ref<Object> label, busySpinner;
  float busySpinnerSecondsPerTurn = 1.2f;
  FIELDS(UiActor, label, busySpinner, busySpinnerSecondsPerTurn)

  void SetBusy(bool isBusy);
  // Ends the busy look at once.
  void Clear() { ShowBusy(false); }

  void OnDisable() override { Clear(); }

 private:
  void ShowBusy(bool isBusy);

  bool _isBusy = false;
  double _busyStartedAtRealtime = 0;
  Tween _busySpinTween, _busyReleaseTween;
};

}  // namespace pondero

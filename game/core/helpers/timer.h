#pragma once

#include <optional>

#include "engine/base/time_span.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Counts down in whole seconds of real time, also while the game is paused. Its object outlives
// the scenes.
class Timer : public Component {
 public:
  Event<TimeSpan> OnRemainingTimeChanged;

  TimeSpan RemainingTime() const { return _remainingTime; }
  void SetRemainingTime(TimeSpan time);

  // A time of zero or less only stops the timer.
  void Run(TimeSpan time);
  void Stop();

  void OnCreate() override;
  void Update() override;

 private:
  std::optional<double> _lastTickAnchor;
  TimeSpan _remainingTime;
};

}  // namespace pondero

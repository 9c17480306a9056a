/*
 * Run sets an anchor and enables the component; Update then takes whole seconds off the remaining
 * time and moves the anchor along.
 */
#include "game/core/helpers/timer.h"

#include "engine/base/time.h"
#include "engine/scene/scene.h"

namespace pondero {

REGISTER_COMPONENT(Timer);

void Timer::SetRemainingTime(TimeSpan time) {
  _remainingTime = std::max(time, TimeSpan::Zero());
  OnRemainingTimeChanged(_remainingTime);
}

void Timer::Run(TimeSpan time) {
  if (time <= TimeSpan::Zero()) return Stop();
  _lastTickAnchor = Time::Unscaled();
  SetRemainingTime(time);
  SetEnabled(true);
}

void Timer::Stop() {
  if (IsAlive()) SetEnabled(false);
}

void Timer::OnCreate() {
  SetParent(PersistentScene());
  Stop();
}

void Timer::Update() {
  if (!_lastTickAnchor) return;
  const double elapsed = Time::Unscaled() - *_lastTickAnchor;
  if (_remainingTime.TotalSeconds() <= elapsed) {
    // Stopping comes before the event, so a listener that calls Run again leaves the timer
    // running.
    Stop();
    SetRemainingTime(TimeSpan::Zero());
  } else if (const double wholeSeconds = std::trunc(elapsed); wholeSeconds >= 1) {
    *_lastTickAnchor += wholeSeconds;
    // After 2.3 seconds 2 are taken off, and 0.3 stays for the next tick.
    SetRemainingTime(_remainingTime - TimeSpan::FromSeconds(wholeSeconds));
  }
}

}  // namespace pondero

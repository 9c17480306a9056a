/*
 * Keeps one persistent component that passes frame time on to the connection monitor. Finished
 * requests are collected each frame, while new checks start once per interval and on return from a
 * pause.
 */
#include "game/screens/offline/internet_check_runner.h"

#include "engine/base/time.h"
#include "game/libs/tasks/persistent_component.h"
#include "game/screens/offline/internet_connection_monitor.h"

namespace pondero {

Ref<InternetCheckRunner> InternetCheckRunner::EnsureExists() {
  return Persistent<InternetCheckRunner>("InternetCheckRunner");
}

bool InternetCheckRunner::IsRunning() {
  // Only looks for a runner, so asking never creates one; SetRunning(false) relies on this.
  const Ref<InternetCheckRunner> runner = ExistingPersistent<InternetCheckRunner>();
  return runner && runner->IsEnabled();
}

void InternetCheckRunner::SetInterval(float intervalSeconds) {
  EnsureExists()->_intervalSeconds = intervalSeconds;
}

void InternetCheckRunner::SetRunning(bool isRunning) {
  if (isRunning != IsRunning()) EnsureExists()->SetEnabled(isRunning);
}

void InternetCheckRunner::Update() {
  auto& monitor = Global<InternetConnectionMonitor>();
  // Comes before the interval test, so an answer need not wait for the next tick.
  monitor.PumpPendingProbe();
  _elapsedSeconds += Time::UnscaledDelta();
  if (_elapsedSeconds < _intervalSeconds) return;
  _elapsedSeconds = 0;
  if (OnBeforeTick) OnBeforeTick();
  // OnBeforeTick may just have disabled the runner.
  if (IsEnabled()) monitor.Tick();
}

void InternetCheckRunner::OnPause(bool paused) {
  if (paused || !IsEnabled()) return;
  // The forced check counts as this interval's check, so the next tick is a full interval away.
  _elapsedSeconds = 0;
  Global<InternetConnectionMonitor>().ForceCheck();
}

}  // namespace pondero

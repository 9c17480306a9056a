#include "game/level/tools/timer_behaviour.h"

#include "engine/base/time.h"

namespace pondero {

REGISTER_COMPONENT(TimerBehaviour);

void TimerBehaviour::StartTimer(float seconds, std::function<void()> onTimeUp, bool resume,
                                std::function<void(float)> onUpdate) {
  if (seconds <= 0) return;
  if (!resume || _remaining <= 0) _remaining = seconds;
  _onTimeUp = std::move(onTimeUp);
  _onUpdate = std::move(onUpdate);
  _running = true;
}

void TimerBehaviour::StopTimer() {
  _running = false;
  _onTimeUp = {};
  _onUpdate = {};
}

// The callbacks are called as copies, since either may stop the timer or start it anew.
void TimerBehaviour::Update() {
  if (!_running || !IsActive()) return;
  _remaining -= Time::Delta();
  if (const auto onUpdate = _onUpdate) onUpdate(_remaining);
  if (_remaining > 0) return;
  const auto onTimeUp = _onTimeUp;
  StopTimer();
  if (onTimeUp) onTimeUp();
}

}  // namespace pondero

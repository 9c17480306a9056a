#pragma once

#include <functional>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "game/libs/prelude.h"

// What Component::WaitAndDo and its kin do, as routines that the caller starts or awaits itself.
namespace pondero {

inline Routine WaitAndDoEnumerator(float waitTime, std::function<void()> action) {
  co_await Delay(waitTime);
  action();
}

inline Routine WaitAndDoRealtimeEnumerator(float waitTime, std::function<void()> action) {
  co_await DelayRealtime(waitTime);
  action();
}

inline Routine WaitAndDoEnumeratorEndOfFrame(std::function<void()> action) {
  co_await EndOfFrame();
  action();
}

}  // namespace pondero

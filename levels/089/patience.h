#pragma once

#include <functional>

#include "levels/kit/stage.h"

namespace pondero {

// The time that level 89's bull and crowd give the player: once it has passed, unless the stage has
// been decided meanwhile, `runOut` plays what happens then.
inline Routine Level89Patience(float seconds, std::function<bool()> decided,
                               std::function<void()> runOut) {
  co_await Delay(seconds);
  if (!decided()) runOut();
}

}  // namespace pondero

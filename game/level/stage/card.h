#pragma once

#include "engine/base/math.h"

namespace pondero {

// The card that a stage stands on, about the stage's origin, as content/art/backdrops.svg draws
// it. The stage is drawn clipped to it; the HUD lies around it.
struct StageCard {
  static constexpr engine::Box kBox = engine::Box::Around({0, -0.4f}, {5.4f, 6});
  static constexpr float kRadius = 0.28f;
};

}  // namespace pondero

#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/forward.h"

namespace engine {

// Where the tweens have taken objects since the physics last asked. The physics sweeps a collider
// along the way, however far it went, so that a tween at a low frame rate meets what it meets at a
// high one. Each is of one tween: two that move one object give two.
struct Journey {
  Ref<Object> object;
  Vec3 from;           // in its parent, before the tween's first frame since the last time
  Vec3 after;          // as the tween's last frame left it: else something else moved it since
  bool leapt = false;  // the tween put it back at its start on the way, as a loop does
};

namespace Journeys {

// Rises each time the journeys are taken: a tween notes its object once in each.
uint32_t Round();
// Before a frame of a tween that moves the object along its way, the first since the round began.
uint32_t Depart(const Ref<Object>& object);
void Arrive(uint32_t journey, const Ref<Object>& object, bool leapt);
// Those since the last time, in place of what `journeys` held; they are forgotten.
void Take(std::vector<Journey>& journeys);

}  // namespace Journeys
}  // namespace engine

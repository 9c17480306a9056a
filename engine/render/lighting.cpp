/*
 * Sums ambient and lamp light at a point, and tells whether a box is beyond the lamps' reach.
 */
#include "engine/render/lighting.h"

namespace engine {

Color Lighting::At(Vec2 worldPoint) const {
  Color light = ambient;
  for (const Lamp& lamp : lamps) {
    const float distance = Distance(worldPoint, lamp.position);
    const float t = distance <= lamp.innerRadius
                        ? 1
                        : InverseLerp(lamp.outerRadius, lamp.innerRadius, distance);
    // With radii 0 and 2, distance 1.5 gives t = 0.25 and a weight of about 0.156.
    light = light + lamp.color * (t * t * (3 - 2 * t));
  }
  return light;
}

// True without lamps; false even where a box lies well within an inner radius.
bool Lighting::IsEvenOver(const Box& worldBox) const {
  return std::ranges::all_of(lamps, [&](const Lamp& lamp) {
    return Distance(worldBox.ClosestPoint(lamp.position), lamp.position) >= lamp.outerRadius;
  });
}

}  // namespace engine

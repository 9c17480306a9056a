/*
 * Tests points against boxes with rounded corners, taking points of the world into the clip's own
 * space first.
 */
#include "engine/render/rounded_clip.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace engine {

REGISTER_COMPONENT(RoundedClip);
REGISTER_COMPONENT(Unclipped);

bool RoundedBoxHolds(const Box& box, float radius, Vec2 point) {
  const Vec2 half = box.Size() / 2;
  const Vec2 away{std::abs(point.x - box.Center().x), std::abs(point.y - box.Center().y)};
  if (away.x > half.x || away.y > half.y) return false;
  // A 4 by 2 box with radius 5 gets corners of 1, so (1.8, 0.8) from its centre, 1.13 from the
  // corner's centre, is outside.
  const float corner = std::clamp(radius, 0.f, std::min(half.x, half.y));
  const Vec2 inner = half - Vec2(corner, corner);
  return away.x <= inner.x || away.y <= inner.y || (away - inner).Length() <= corner;
}

bool RoundedClip::Holds(Vec2 point) const {
  return RoundedBoxHolds(LocalBox(), radius, ToLocal(point).XY());
}

}  // namespace engine

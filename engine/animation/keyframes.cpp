/*
 * Turns keyed values and poses into the numbers and transforms to draw with. Sample finds the two
 * keys around a moment and blends them, on slopes from SlopeAt unless the keys are linear. Posed
 * lays a pose over a placement.
 */
#include "engine/animation/keyframes.h"

namespace engine {
namespace {

// Level at a peak or a hold, so that a curve never overshoots its keys.
float SlopeAt(float before, float at, float after) {
  const float in = at - before, out = after - at;
  // The harmonic mean leans to the gentler side: keys 0, 1, 4 give steps 1 and 3, so a slope of
  // 1.5. The test also keeps the sum from being zero.
  return in * out <= 0 ? 0 : 2 * in * out / (in + out);
}

}  // namespace

BonePose BonePose::Between(const BonePose& from, const BonePose& to, float share) {
  // The angle is reckoned back from `to`, so a share of 1 lands on it exactly.
  return {Lerp(from.x, to.x, share),
          Lerp(from.y, to.y, share),
          to.angle + DeltaAngle(to.angle, from.angle) * (1 - share),
          Lerp(from.scaleX, to.scaleX, share),
          Lerp(from.scaleY, to.scaleY, share),
          Lerp(from.alpha, to.alpha, share)};
}

Affine Placement::Posed(const BonePose& pose) const {
  return Affine::Pose(at + Vec2(pose.x, pose.y), {0, 0, angle + pose.angle},
                      {scale.x * pose.scaleX, scale.y * pose.scaleY, 1});
}

float Keyframes::Sample(std::span<const float> values, float cycles) const {
  const int count = static_cast<int>(values.size());
  const bool wraps = loop && !linear;
  // Four values make four spans if they wrap, else three. `values` must not be empty.
  const float position = (loop ? Repeat(cycles, 1) : Clamp01(cycles)) * (wraps ? count : count - 1);
  const int index = static_cast<int>(position);
  const auto key = [&](int offset) {
    return values[wraps ? (index + offset + count) % count : Clamp(index + offset, 0, count - 1)];
  };

  const float t = position - index, from = key(0), to = key(1);
  if (linear) return Lerp(from, to, t);
  const float leaving = SlopeAt(key(-1), from, to), arriving = SlopeAt(from, to, key(2));
  return Lerp(from, to, t * t * (3 - 2 * t)) + t * (1 - t) * (leaving * (1 - t) - arriving * t);
}

}  // namespace engine

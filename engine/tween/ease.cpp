/*
 * Turns time into progress with one formula per family, the way in. Eased settles the ends and
 * Linear itself, gets the way out by turning that formula round, and joins two halves for in-out.
 * Ease picks the Family by number, so their orders must agree.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/base/math.h"

namespace engine {
namespace {

// After Linear the eases come in threes (in, out, in-out), in this order.
enum class Family { Sine, Quad, Cubic, Quart, Expo, Circ, Back, Elastic, Bounce };

float BounceOut(float t) {
  // 7.5625 is 2.75 squared, so neighbouring arcs meet at height 1.
  auto arc = [t](float centre, float top) { return 7.5625f * (t - centre) * (t - centre) + top; };
  if (t < 1 / 2.75f) return arc(0, 0);
  if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
  if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
  return arc(2.625f / 2.75f, 0.984375f);
}

float EaseIn(Family family, float t, float overshoot) {
  switch (family) {
    case Family::Sine:
      return 1 - std::cos(t * kPi / 2);
    case Family::Quad:
      return t * t;
    case Family::Cubic:
      return t * t * t;
    case Family::Quart:
      return t * t * t * t;
    case Family::Expo:
      return std::exp2(10 * (t - 1));
    case Family::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Family::Back:
      return t * t * ((overshoot + 1) * t - overshoot);
    case Family::Elastic:
      return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
    case Family::Bounce:
      return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float t, float overshoot) {
  // Not left to the formulas: Expo would give 2^-10 at 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;

  // InOutQuad is 6, so its index is 5: 5 / 3 = 1 is Quad and 5 % 3 = 2 is in-out.
  const int index = static_cast<int>(ease) - 1;
  auto in = [&](float x) { return EaseIn(static_cast<Family>(index / 3), x, overshoot); };
  if (index % 3 == 0) return in(t);
  if (index % 3 == 1) return 1 - in(1 - t);
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace engine

#pragma once

#include <cmath>

#include "engine/base/math.h"
#include "engine/base/time.h"
#include "game/libs/prelude.h"

// The controls are drawn afresh every frame as a function of time. They use unscaled time, since
// they must go on moving while the game is paused.
namespace pondero::easing {

inline double Now() { return Time::Unscaled(); }
inline float Since(double moment) { return static_cast<float>(Now() - moment); }

// From 0 to 1 over so many seconds after `start`.
inline float Ramp(float t, float start, float seconds) { return Clamp01((t - start) / seconds); }

inline float Smoothstep(float k) {
  k = Clamp01(k);
  return k * k * (3 - 2 * k);
}

inline float OutQuad(float k) { return 1 - (1 - k) * (1 - k); }

// Overshoots a little.
inline float Back(float k) {
  const float u = k - 1;
  return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

// A scale that breathes around 1.
inline float Pulse(float depth) { return 1 + depth * static_cast<float>(std::sin(5 * Now())); }

}  // namespace pondero::easing

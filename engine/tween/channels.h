#pragma once

#include <cmath>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace engine {

// A number, a point or a colour as the tweens see it, so that one implementation serves them all.
struct Channels {
  float x = 0, y = 0, z = 0, w = 0;

  Channels() = default;
  Channels(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
  explicit Channels(float v) : x(v) {}
  explicit Channels(Vec2 v) : x(v.x), y(v.y) {}
  explicit Channels(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
  explicit Channels(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}

  explicit operator float() const { return x; }
  explicit operator Vec2() const { return {x, y}; }
  explicit operator Vec3() const { return {x, y, z}; }
  explicit operator Color() const { return {x, y, z, w}; }

  Channels operator+(Channels o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Channels operator-(Channels o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Channels operator*(float k) const { return {x * k, y * k, z * k, w * k}; }

  float Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
};

// Exact at both ends, and goes on beyond them.
inline Channels Blend(Channels from, Channels to, float t) {
  return t == 1 ? to : from + (to - from) * t;
}

}  // namespace engine

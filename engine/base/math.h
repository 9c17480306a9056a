#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

constexpr float Clamp01(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }
// Unlike std::clamp, well defined when the bounds cross.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : value > max ? max : value;
}
template <class T>
constexpr T LerpUnclamped(T from, T to, float t) {
  return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(T from, T to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}
bool Approximately(float a, float b);
// Halves go to the even neighbour.
int RoundToInt(float value);
// The value wrapped into [0, length).
float Repeat(float value, float length);
// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float MoveTowards(float from, float to, float maxStep);
// Exact at quarter turns.
float SinDegrees(float degrees);
float CosDegrees(float degrees);

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x, float y) : x(x), y(y) {}

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float LengthSquared() const { return x * x + y * y; }
  // Zero stays zero.
  Vec2 Normalized() const;
  // Counter-clockwise.
  Vec2 Rotated(float degrees) const;
  // Degrees from the x axis, in [-180, 180].
  float Angle() const { return std::atan2(y, x) * kRadToDeg; }

  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
  constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
  constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }
  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vec2 operator*(Vec2 v, float f) { return {v.x * f, v.y * f}; }
  friend constexpr Vec2 operator*(float f, Vec2 v) { return v * f; }
  friend constexpr Vec2 operator/(Vec2 v, float d) { return {v.x / d, v.y / d}; }
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

// Converts to and from Vec2 freely, since the game is flat: z is 0 going up, dropped going down.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  constexpr Vec3(Vec2 flat) : x(flat.x), y(flat.y) {}
  constexpr operator Vec2() const { return {x, y}; }
  static constexpr Vec3 All(float value) { return {value, value, value}; }

  constexpr Vec2 XY() const { return {x, y}; }
  constexpr Vec3 WithX(float value) const { return {value, y, z}; }
  constexpr Vec3 WithY(float value) const { return {x, value, z}; }
  constexpr Vec3 WithZ(float value) const { return {x, y, value}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const;

  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
  constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
  constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator+(Vec3 a, Vec2 b) { return a + Vec3(b); }
  friend constexpr Vec3 operator+(Vec2 a, Vec3 b) { return Vec3(a) + b; }
  friend constexpr Vec3 operator-(Vec3 a, Vec2 b) { return a - Vec3(b); }
  friend constexpr Vec3 operator-(Vec2 a, Vec3 b) { return Vec3(a) - b; }
  friend constexpr Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend constexpr Vec3 operator*(Vec3 v, float f) { return {v.x * f, v.y * f, v.z * f}; }
  friend constexpr Vec3 operator*(float f, Vec3 v) { return v * f; }
  friend constexpr Vec3 operator/(Vec3 v, float d) { return {v.x / d, v.y / d, v.z / d}; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
};

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// In the plane of the screen.
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
// Degrees, counter-clockwise, in [-180, 180].
float SignedAngle(Vec2 from, Vec2 to);
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep);

// An axis-aligned box.
struct Box {
  Vec2 min, max;

  static constexpr Box Around(Vec2 center, Vec2 size) {
    return {center - size / 2, center + size / 2};
  }
  constexpr Vec2 Center() const { return (min + max) / 2; }
  constexpr Vec2 Size() const { return max - min; }
  constexpr float Width() const { return max.x - min.x; }
  constexpr float Height() const { return max.y - min.y; }
  constexpr bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  constexpr bool Overlaps(const Box& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  Box Including(Vec2 point) const;
  Box Including(const Box& other) const;
  Box Intersection(const Box& other) const;
  Box Grown(float margin) const;
  Vec2 ClosestPoint(Vec2 point) const;
  friend constexpr bool operator==(const Box&, const Box&) = default;
};

// Maps one space into another: the images of the three axes, and of the origin.
struct Affine {
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin;

  // Euler angles turn about z, then x, then y.
  static Affine Rotation(Vec3 angles);
  static Affine Pose(Vec3 position, Vec3 angles, Vec3 scale);

  constexpr Vec3 Direction(Vec3 v) const {
    return {x.x * v.x + y.x * v.y + z.x * v.z, x.y * v.x + y.y * v.y + z.y * v.z,
            x.z * v.x + y.z * v.y + z.z * v.z};
  }
  constexpr Vec3 Point(Vec3 p) const { return Direction(p) + origin; }
  // The box around a box's four mapped corners.
  Box Bounds(const Box& box) const;
  // An axis that has been scaled to zero stays collapsed.
  Affine Inverse() const;
  // The Euler angles of a pure rotation, each in [0, 360).
  Vec3 Angles() const;

  friend constexpr Affine operator*(const Affine& a, const Affine& b) {
    return {a.Direction(b.x), a.Direction(b.y), a.Direction(b.z), a.Point(b.origin)};
  }
  friend constexpr bool operator==(const Affine&, const Affine&) = default;
};

}  // namespace engine

/*
 * Computes on plain values, without state of its own: the mapping variants reduce to Map, and the
 * angle functions to WrapInto. MoveSmooth keeps its velocity with the caller, who must pass the
 * same variable at every step of a movement.
 */
#include "game/core/helpers/values.h"

#include "engine/base/random.h"

namespace pondero {
namespace {

// Adds or takes off the fewest whole turns that reach the range, which must be 360 wide. Into
// 0..360, -90 becomes 270, and 725 takes ceil(365 / 360) = 2 turns off to give 5.
float WrapInto(float angle, float min, float max) {
  if (angle < min) return angle + 360 * std::ceil((min - angle) / 360);
  if (angle > max) return angle - 360 * std::ceil((angle - max) / 360);
  return angle;
}

Vec3 NoLongerThan(Vec3 vector, float length) {
  return vector.Length() > length ? vector.Normalized() * length : vector;
}

Vec3 Cross3(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// The base range must have a width, as it is the divisor. A value outside it lands outside the
// target range too: 15 from 0..10 into 0..100 gives 150.
float Map(float baseCurrent, float baseMin, float baseMax, float targetMin, float targetMax) {
  return LerpUnclamped(targetMin, targetMax, (baseCurrent - baseMin) / (baseMax - baseMin));
}

float MapClamped(float baseCurrent, float baseMin, float baseMax, float targetMin,
                 float targetMax) {
  return Clamp(Map(baseCurrent, baseMin, baseMax, targetMin, targetMax), targetMin, targetMax);
}

float MapInverse(float baseCurrent, float baseMin, float baseMax, float targetMin,
                 float targetMax) {
  // Swapping the base ends reverses the direction: 2 from 0..10 into 0..100 gives (2 - 10) / (0 -
  // 10) = 0.8, so 80.
  return Map(baseCurrent, baseMax, baseMin, targetMin, targetMax);
}

float MapClampedInverse(float baseCurrent, float baseMin, float baseMax, float targetMin,
                        float targetMax) {
  return MapClamped(baseCurrent, baseMax, baseMin, targetMin, targetMax);
}

Color Set(Color color, ColorParts parts) {
  // A part that is given as 0 still replaces the old one; only an absent part keeps it.
  return {parts.r.value_or(color.r), parts.g.value_or(color.g), parts.b.value_or(color.b),
          parts.a.value_or(color.a)};
}

Vec2 Set(Vec2 vector, VectorParts parts) { return Set(Vec3(vector), parts); }

Vec3 Set(Vec3 vector, VectorParts parts) {
  return {parts.x.value_or(vector.x), parts.y.value_or(vector.y), parts.z.value_or(vector.z)};
}

// Depth becomes 0 even when the parts name a z.
Vec3 SetNoDepth(Vec3 vector, VectorParts parts) { return Set(vector, parts).WithZ(0); }

Vec2 RadianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }
Vec2 DegreeToVector2(float degree) { return {CosDegrees(degree), SinDegrees(degree)}; }

float ClampAngle0360(float angle) { return WrapInto(angle, 0, 360); }
float ClampAngle_180(float angle) { return WrapInto(angle, -180, 180); }
float GetAngle(Vec2 vector) { return ClampAngle0360(vector.Angle()); }

bool CheckChance(float chance) { return Random::Range(0.f, 99.f) < chance * 100; }

Vec3 MoveSmooth(Vec3 current, Vec3 target, float distanceThresholdForMoveTypeTransition,
                Vec3& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
  const Vec3 way = target - current;
  // On this straight course the velocity is neither used nor changed.
  if (way.Length() <= distanceThresholdForMoveTypeTransition) {
    const float step = maxSpeed * deltaTime;
    return way.Length() <= step ? target : current + way.Normalized() * step;
  }

  // The exact course of a critically damped spring, which is never stretched beyond its top speed.
  smoothTime = std::max(smoothTime, 1e-4f);
  // The smooth time is a divisor here, hence its lower bound above.
  const float stiffness = 2 / smoothTime;
  const float decay = std::exp(-stiffness * deltaTime);
  // The spring is measured from the target, so its stretch points against the way. Far off it is
  // shortened, which acts like a nearer target.
  const Vec3 stretch = NoLongerThan(-way, maxSpeed * smoothTime);
  const Vec3 swing = (currentVelocity + stretch * stiffness) * deltaTime;
  const Vec3 step = (stretch + swing) * decay - stretch;
  currentVelocity = (currentVelocity - swing * stiffness) * decay;

  // The sum below is the dot product of the overshoot and the way. With a way of 3 and a step of 4
  // it is 1 * 3, above zero, so the move ends on the target at rest.
  const Vec3 beyond = (step - way) * way;
  if (beyond.x + beyond.y + beyond.z <= 0) return current + step;
  currentVelocity = {};
  return target;
}

Vec3 GetRotation(const Affine& matrix) {
  const Vec3 forward = matrix.z.Normalized();
  // Right and up are rebuilt at right angles to forward, so scale and skew do not reach the
  // angles.
  const Vec3 right = Cross3(matrix.y, forward).Normalized();
  return Affine{right, Cross3(forward, right), forward}.Angles();
}

Vec3 GetScale(const Affine& matrix) {
  return {matrix.x.Length(), matrix.y.Length(), matrix.z.Length()};
}

}  // namespace pondero

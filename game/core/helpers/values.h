#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "game/libs/prelude.h"

// Small sums on numbers, angles, vectors and colours.
namespace pondero {

// From one range into another. The Inverse forms run the target range backwards.
float Map(float baseCurrent, float baseMin, float baseMax, float targetMin, float targetMax);
float MapClamped(float baseCurrent, float baseMin, float baseMax, float targetMin, float targetMax);
float MapInverse(float baseCurrent, float baseMin, float baseMax, float targetMin, float targetMax);
float MapClampedInverse(float baseCurrent, float baseMin, float baseMax, float targetMin,
                        float targetMax);

struct ColorParts {
  std::optional<float> r, g, b, a;
};
struct VectorParts {
  std::optional<float> x, y, z;
};

// A copy with some parts replaced: Set(color, {.a = 0}).
Color Set(Color color, ColorParts parts);
Vec2 Set(Vec2 vector, VectorParts parts);
Vec3 Set(Vec3 vector, VectorParts parts);
Vec3 SetNoDepth(Vec3 vector, VectorParts parts = {});

Vec2 RadianToVector2(float radian);
Vec2 DegreeToVector2(float degree);
// Into 0..360 and -180..180 by whole turns; an angle on either end stays there.
float ClampAngle0360(float angle);
float ClampAngle_180(float angle);
// Degrees in 0..360.
float GetAngle(Vec2 vector);
inline float GetAngleXY(Vec3 vector) { return GetAngle(vector); }
inline float GetAngleYZ(Vec3 vector) { return GetAngle({vector.z, vector.y}); }

// One step towards the target: critically damped from afar, straight within the threshold.
Vec3 MoveSmooth(Vec3 current, Vec3 target, float distanceThresholdForMoveTypeTransition,
                Vec3& currentVelocity, float smoothTime, float maxSpeed, float deltaTime);

// True with the given odds, from 0 (never) to 1 (always).
bool CheckChance(float chance);
// Whether a mask of layers holds the layer; the layer counts modulo 32.
constexpr bool ContainsLayer(uint32_t layerMask, int layer) {
  return (layerMask >> (layer & 31) & 1) != 0;
}

inline Vec3 GetPosition(const Affine& matrix) { return matrix.origin; }
// As Euler angles.
Vec3 GetRotation(const Affine& matrix);
Vec3 GetScale(const Affine& matrix);

}  // namespace pondero

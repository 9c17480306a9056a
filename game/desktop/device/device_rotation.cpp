/*
 * Derives angles and a named orientation from the raw sensors. The gyroscope path is stateless,
 * while the accelerometer path keeps the last clear orientation in a global and returns it when a
 * reading is ambiguous.
 */
#include "game/desktop/device/device_rotation.h"

#include "engine/base/seam.h"

namespace pondero {
namespace {

using Quaternion = DeviceRotation::Quaternion;

constexpr float kTilted = 0.5f;
constexpr float kTurned = 0.85f;
// Compared with a squared length, so it stands for a reading of 0.0001.
constexpr float kWeightless = 1e-8f;

struct LastOrientation {
  DeviceOrientation value = DeviceOrientation::Unknown;
};

Quaternion Product(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// What is left of a rotation once the swing of one axis is taken out is a twist about that axis,
// and its half angle can be read straight off the quaternion.
float Twist(float alongAxis, float w) {
  // A quarter turn has equal parts of about 0.707, so atan2 gives 45 degrees and doubling gives
  // 90.
  return Repeat(2 * std::atan2(alongAxis, w) * kRadToDeg, 360);
}

std::optional<DeviceOrientation> OrientationOf(Vec3 a) {
  using enum DeviceOrientation;
  if (a.x >= kTurned) return LandscapeRight;
  if (a.x <= -kTurned) return LandscapeLeft;
  // Between the two thresholds no side wins: (0.7, -0.7, 0) yields nothing, so the orientation
  // doesn't flicker near a diagonal.
  if (std::abs(a.x) > kTilted) return {};
  if (a.y <= -kTurned) return Portrait;
  if (a.y >= kTurned) return PortraitUpsideDown;
  if (a.z <= -kTurned) return FaceUp;
  if (a.z >= kTurned) return FaceDown;
  return {};
}

}  // namespace

Quaternion DeviceRotation::ReadGyroscopeRotation() {
  return Product(Product({0.5f, 0.5f, -0.5f, 0.5f}, Input::Attitude().value_or(Quaternion())),
                 {0, 0, 1, 0});
}

Vec3 DeviceRotation::GetRotation() {
  const Quaternion q = Get();
  return {Twist(q.x, q.w), Twist(q.y, q.w), Twist(q.z, q.w)};
}

DeviceOrientation DeviceRotation::GetOrientationFromAcceleration() {
  DeviceOrientation& last = Global<LastOrientation>().value;
  return last = OrientationOf(Seam<IAccelerometer>().Acceleration()).value_or(last);
}

float DeviceRotation::GetPortraitRollDegreesFromAcceleration() {
  const Vec3 a = Seam<IAccelerometer>().Acceleration();
  // Without this, a zero reading would reach atan2(0, -0), which is 180 degrees and not 0.
  if (a.x * a.x + a.y * a.y + a.z * a.z < kWeightless) return 0;
  return std::atan2(a.x, -a.y) * kRadToDeg;
}

}  // namespace pondero

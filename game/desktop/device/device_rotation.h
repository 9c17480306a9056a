#pragma once

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class DeviceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6,
};

// Where the acceleration comes from: the mouse controls stand in for the sensor on a PC.
class IAccelerometer {
 public:
  virtual ~IAccelerometer() = default;
  virtual Vec3 Acceleration() { return Input::Acceleration(); }
};

// The attitude and orientation of the device, from its gyroscope and accelerometer.
class DeviceRotation {
 public:
  using Quaternion = input::Attitude;

  static bool HasGyroscope() { return Input::Attitude().has_value(); }
  // In the engine's frame; no rotation without a gyroscope.
  static Quaternion Get() { return HasGyroscope() ? ReadGyroscopeRotation() : Quaternion(); }
  // How far the device is twisted about each of its axes, in [0, 360).
  static Vec3 GetRotation();

  // Between two orientations it stays with the last.
  static DeviceOrientation GetOrientationFromAcceleration();
  static float GetPortraitRollDegreesFromAcceleration();

 private:
  static Quaternion ReadGyroscopeRotation();
};

}  // namespace pondero

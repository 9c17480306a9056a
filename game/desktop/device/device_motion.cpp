/*
 * Chooses between simulated and real motion on every call, by PcPlatform::IsPc. On a phone,
 * Orientation goes through DeviceRotation, which remembers its last answer, while Acceleration is
 * the plain reading.
 */
#include "game/desktop/device/device_motion.h"

#include "game/desktop/device/pc_motion_simulator.h"
#include "game/desktop/device/pc_platform.h"

namespace pondero::DeviceMotion {

Vec3 Acceleration() {
  return PcPlatform::IsPc() ? PcMotionSimulator::Acceleration() : Input::Acceleration();
}

DeviceOrientation Orientation() {
  return PcPlatform::IsPc() ? PcMotionSimulator::Orientation()
                            : DeviceRotation::GetOrientationFromAcceleration();
}

bool HeldOnPc(DeviceOrientation orientation) {
  return PcPlatform::IsPc() && PcMotionSimulator::Orientation() == orientation;
}

}  // namespace pondero::DeviceMotion

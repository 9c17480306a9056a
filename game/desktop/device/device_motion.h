#pragma once

#include "engine/base/math.h"
#include "game/desktop/device/device_rotation.h"
#include "game/libs/prelude.h"

// How the phone moves, for level code: the real sensors on a phone, the simulated ones on a PC.
namespace pondero::DeviceMotion {

// In g: (0, -1, 0) while upright and at rest.
Vec3 Acceleration();
DeviceOrientation Orientation();
// Never true on a phone.
bool HeldOnPc(DeviceOrientation orientation);

}  // namespace pondero::DeviceMotion

#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "game/desktop/device/device_rotation.h"
#include "game/libs/prelude.h"

// The phone that a PC lacks: how it is held, and what its accelerometer would read. Every scene
// load puts it upright again.
namespace pondero::PcMotionSimulator {

DeviceOrientation Orientation();
Vec3 Acceleration();
// The roll in degrees: 0 upright, 90 landscape right, -90 landscape left.
float Tilt();
bool IsTurned();
bool IsShaking();

void Turn(DeviceOrientation orientation);
void TiltTo(float degrees);
void Shake();

// The orientation changed, the phone left or reached upright, or it was shaken.
Event<>& Changed();

}  // namespace pondero::PcMotionSimulator

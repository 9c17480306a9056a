#pragma once

#include "engine/render/light.h"
#include "levels/kit/stage.h"

namespace pondero {

// The flash of the lightning: the day goes dark and the bolt's glare flickers five times, then
// fades out as the daylight comes back. The glare is switched on for the flash and off after it.
Routine Level103Flash(Ref<Light2D> globalLight, Ref<Light2D> lightningLight);

}  // namespace pondero

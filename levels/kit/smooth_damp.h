#pragma once

#include "engine/base/math.h"
#include "game/libs/prelude.h"

// A value that eases towards a moving goal as a critically damped spring: it arrives in about
// `smoothTime` without overshooting and never faster than `maxSpeed`. `velocity` is the spring's
// state, kept by the caller from one frame to the next and zero at the start.
namespace pondero {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

}  // namespace pondero

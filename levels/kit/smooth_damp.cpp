#include "levels/kit/smooth_damp.h"

namespace pondero {
namespace {

// The spring's decay over one step, e^-x to third order; exact enough for a frame.
float Decay(float x) { return 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
  Vec3 spring{velocity, 0, 0};
  const float next =
      SmoothDamp({current, 0, 0}, {target, 0, 0}, spring, smoothTime, maxSpeed, deltaTime).x;
  velocity = spring.x;
  return next;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float decay = Decay(omega * deltaTime);
  // The goal is brought within a step of the top speed, so a far one is chased no faster.
  Vec3 change = current - target;
  const float reach = maxSpeed * smoothTime;
  if (const float length = change.Length(); length > reach) change = change * (reach / length);
  const Vec3 goal = current - change;
  const Vec3 pull = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * pull) * decay;
  Vec3 next = goal + (change + pull) * decay;
  // Past the real goal it stops there, rather than swing back.
  const Vec3 toGoal = target - current, beyond = next - target;
  if (toGoal.x * beyond.x + toGoal.y * beyond.y + toGoal.z * beyond.z > 0) {
    next = target;
    velocity = (next - target) / deltaTime;
  }
  return next;
}

}  // namespace pondero

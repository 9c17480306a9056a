/*
 * Moves its object frame by frame toward a goal, and tells listeners when it starts, arrives or
 * loses the goal. Update asks Goal for a position, then either hands it to Follow or falls back to
 * None.
 */
#include "game/level/tools/follower.h"

#include "engine/base/time.h"
#include "engine/input/input.h"
#include "game/core/helpers/objects.h"
#include "game/level/stage/card.h"

namespace pondero {

REGISTER_COMPONENT(Follower);

void Follower::Update() {
  if (!IsActive()) return;
  if (const auto goal = Goal()) {
    Follow(*goal);
  } else {
    SetState(FollowerState::None);
  }
}

std::optional<Vec3> Follower::Goal() const {
  if (target && targetType != TargetType::Finger) {
    if (followIfDragging && !target->IsDragging()) return std::nullopt;
    return target->Position();
  }
  if (targetType == TargetType::Dragger || !Input::IsPointerDown()) return std::nullopt;
  return Vec3(StageCard::Hold(*this, GetMousePosition()));
}

void Follower::Follow(Vec3 goal) {
  constexpr float kLeastReach = 0.1f;
  const Vec3 way = goal - Position();
  // Tested before the step, so the frame that arrives still counts as Following. A reachOffset of
  // 0 still stops 0.1 short.
  if (way.Length() < std::max(reachOffset, kLeastReach)) return SetState(FollowerState::Reached);

  SetAngles(Angles().WithY((way.x >= 0) != reversedDirection ? 0 : 180));
  bool isLookingRight = false;
  const float look = LookAt2D(this, goal, isLookingRight).z;
  SetState(FollowerState::Following);

  const float step = movementSpeed * Time::Delta();
  // The last step lands on the goal instead of overshooting: with a step of 0.5, a goal 0.7 away
  // takes two frames.
  SetPosition(way.Length() <= step ? goal : Position() + way.Normalized() * step);
  if (rotateTowardsTarget)
    SetAngle(Angle() + MoveTowards(0, DeltaAngle(Angle(), look), rotationSpeed * Time::Delta()));
}

void Follower::SetState(FollowerState state) {
  if (std::exchange(_state, state) != state) onStateChanged(state);
}

}  // namespace pondero

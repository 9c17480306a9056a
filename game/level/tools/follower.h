#pragma once

#include "game/level/tools/dragger.h"

namespace pondero {

enum class FollowerState { None, Following, Reached };
ENUM_NAMES(FollowerState, None, Following, Reached)

// Goes after a draggable object, or after the finger. The picture is taken to face right.
class Follower : public ToolBase {
 public:
  enum class TargetType {
    Default,  // the target if there is one, else the finger
    Dragger,
    Finger,
  };

  OptionalRef<Dragger> target;
  TargetType targetType = TargetType::Default;
  bool followIfDragging = false;
  float reachOffset = 0.1f;
  float movementSpeed = 1;
  float rotationSpeed = 180;
  bool reversedDirection = false;
  bool rotateTowardsTarget = true;
  FIELDS(ToolBase, target, targetType, followIfDragging, reachOffset, movementSpeed, rotationSpeed,
         reversedDirection, rotateTowardsTarget)

  Event<FollowerState> onStateChanged;

  FollowerState State() const { return _state; }

  void Update() override;

 private:
  std::optional<Vec3> Goal() const;
  void Follow(Vec3 goal);
  void SetState(FollowerState state);

  FollowerState _state = FollowerState::None;
};
ENUM_NAMES(Follower::TargetType, Default, Dragger, Finger)

}  // namespace pondero

#include "game/level/tools/rotator.h"

#include <cmath>

#include "game/core/helpers/values.h"

namespace pondero {

REGISTER_COMPONENT(Rotator);
REGISTER_COMPONENT(SnapWhenRotating);

namespace {

// A finger this near the pivot has no direction to speak of: as the pivot bobs with the hand that
// holds the thing, the way to the finger would swing round, and a tap there would turn it.
constexpr float kPivotReach = 0.2f;
// Read back from its transform as it is taken again, the angle that it was turned to comes back
// within this of it, and a turn on from there to an end within this of the end.
constexpr float kHair = 0.01f;  // degrees

}  // namespace

void Rotator::OnPointerDown(const Pointer&) {
  if (!IsActive()) return;
  _toFinger = ToFinger();
  _angle = LocalAngle();
  onPress();
}

void Rotator::OnPointerHeld(const Pointer&) {
  if (!TakesPointer()) return;
  const Vec2 before = std::exchange(_toFinger, ToFinger());
  if (before.Length() < kPivotReach || _toFinger.Length() < kPivotReach) return;
  _angle += SignedAngle(before, _toFinger);
  if (clampAngle) {
    _angle = Clamp(minAngle < 0 ? ClampAngle_180(_angle) : _angle, minAngle, maxAngle);
    // At an end, it is there: a man turned part way down, let go and turned on lies flat.
    for (const float end : {minAngle, maxAngle})
      if (std::abs(_angle - end) < kHair) _angle = end;
  }
  TurnTo(_angle);
  onRotate(_angle);
}

void Rotator::OnPointerUp(const Pointer&) {
  if (IsActive()) onRelease();
}

void Rotator::TurnTo(float angle) { SetLocalAngles({0, 0, reverseRotationAxis ? -angle : angle}); }

void SnapWhenRotating::OnStart() {
  On(Get<Rotator>()->onRotate, [this](float angle) { TrySnap(angle); });
}

void SnapWhenRotating::TrySnap(float angle) {
  const auto rotator = Get<Rotator>();
  if (snapMinAngle && std::abs(angle - rotator->minAngle) < offsetAngle) {
    rotator->RotateToMinAngle();
  } else if (snapMaxAngle && std::abs(angle - rotator->maxAngle) < offsetAngle) {
    rotator->RotateToMaxAngle();
  } else {
    return;
  }
  rotator->Deactivate();
  onSnapped();
}

}  // namespace pondero

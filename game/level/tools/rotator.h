#pragma once

#include "engine/input/pointer_handler.h"
#include "game/level/tools/tool.h"

namespace pondero {

// Turns its object as the finger circles around it.
class Rotator : public PointerTool {
 public:
  bool clampAngle = true;
  float minAngle = 0;
  float maxAngle = 45;
  bool reverseRotationAxis = false;  // for an object that is seen from behind
  FIELDS(ColliderTool, clampAngle, minAngle, maxAngle, reverseRotationAxis)

  Event<> onPress, onRelease;
  Event<float> onRotate;  // every frame while held

  // As of the last press or drag. Unclamped, it counts whole turns.
  float Angle() const { return _angle; }
  void RotateToMinAngle() { TurnTo(minAngle); }
  void RotateToMaxAngle() { TurnTo(maxAngle); }

  void OnStart() override { _angle = LocalAngle(); }
  void OnPointerDown(const Pointer&) override;
  void OnPointerHeld(const Pointer&) override;
  void OnPointerUp(const Pointer&) override;

 private:
  void TurnTo(float angle);
  Vec2 ToFinger() const { return GetMousePosition() - Position(); }

  float _angle = 0;
  Vec2 _toFinger;
};

// Locks the Rotator of its object when that comes close to one of its ends.
class SnapWhenRotating : public ToolBase {
 public:
  bool snapMinAngle = false;
  bool snapMaxAngle = false;
  float offsetAngle = 5;
  FIELDS(ToolBase, snapMinAngle, snapMaxAngle, offsetAngle)

  Event<> onSnapped;

  void OnLoaded(const DataNode& source) override { Require<Rotator>(*this, source); }
  void OnStart() override;

 private:
  void TrySnap(float angle);
};

}  // namespace pondero

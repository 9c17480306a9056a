#pragma once

#include "engine/input/pointer_handler.h"
#include "game/level/tools/tool.h"

namespace pondero {

// Scales its object with two fingers, or on a PC with the pinch of the mouse controls.
class Pincher : public PointerTool {
 public:
  float scaleMin = 0.5f;
  float scaleMax = 1.5f;
  bool scaleX = true;
  bool scaleY = true;
  FIELDS(ColliderTool, scaleMin, scaleMax, scaleX, scaleY)

  // Every frame of a pinch: the x scale as 0 at `scaleMin` to 1 at `scaleMax`.
  Event<float> onPinch;
  Event<> onPressed, onReleased;  // also while inactive

  void Update() override;
  void OnPointerDown(const Pointer&) override;
  void OnPointerUp(const Pointer&) override;

 private:
  bool PinchWithFingers();
  bool PinchWithMouse();
  void MeasureFrom(float spread);
  void Apply(float spread);

  bool _isPressing = false;
  bool _wasInactive = false;
  std::optional<int> _mousePinch;  // the number of the one under way
  std::optional<float> _lastSpread;
  Vec2 _startScale;
  float _startSpread = 0;
};

}  // namespace pondero

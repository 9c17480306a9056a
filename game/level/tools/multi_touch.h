#pragma once

#include "game/level/tools/dragger.h"

// Tools for stages that take several fingers at once. On a PC, the mouse controls can leave a
// simulated finger resting on each of them.
namespace pondero {

// Follows the finger that pressed it, whichever that is.
class ToucherMultiTouch : public PointerTool {
 public:
  Event<> onPress, onRelease;

  bool IsPressing() const { return _isPressing; }

  void Update() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;
  bool HearsEveryFinger() const override { return true; }

 private:
  void SetPressing(bool pressing);

  bool _isPressing = false;
  bool _wasHeld = false;
  int _fingerId = -1;
};

// A Dragger that any finger can take, so that several can be dragged at once.
class DraggerMultiDrag : public Dragger, public IDragHandler {
 public:
  // The finger has moved, not just pressed.
  bool IsReallyDragging() const { return _isReallyDragging; }

  void LateUpdate() override;
  void OnPointerDown(const Pointer& pointer) override {
    StartDrag(pointer.WorldPosition(), pointer.fingerId);
  }
  void OnPointerHeld(const Pointer& pointer) override;
  void OnPointerUp(const Pointer&) override;
  void OnBeginDrag(const Pointer&) override { _isReallyDragging = true; }
  void OnEndDrag(const Pointer&) override { _isReallyDragging = false; }
  bool HearsEveryFinger() const override { return true; }

 private:
  bool _isReallyDragging = false;
  bool _wasHeld = false;
  bool _released = false;
};

}  // namespace pondero

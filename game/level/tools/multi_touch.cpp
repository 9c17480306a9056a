#include "game/level/tools/multi_touch.h"

#include "engine/base/seam.h"
#include "game/level/tools/desktop_input.h"

namespace pondero {

REGISTER_COMPONENT(ToucherMultiTouch);
REGISTER_COMPONENT(DraggerMultiDrag);

void ToucherMultiTouch::Update() {
  auto& desktop = Seam<IDesktopInput>();
  if (!IsActive() || !desktop.IsPc()) return;
  const bool held = desktop.IsHeld(this);
  if (held != std::exchange(_wasHeld, held) && held != _isPressing) SetPressing(held);
}

void ToucherMultiTouch::OnPointerDown(const Pointer& pointer) {
  if (!TakesPointer() || (_isPressing && Seam<IDesktopInput>().IsPc())) return;
  _fingerId = pointer.fingerId;
  SetPressing(true);
}

void ToucherMultiTouch::OnPointerUp(const Pointer& pointer) {
  auto& desktop = Seam<IDesktopInput>();
  if (desktop.IsPc() && desktop.IsHeld(this)) return;
  if (IsActive() && _isPressing && pointer.fingerId == _fingerId) SetPressing(false);
}

// Listeners still see the state from before.
void ToucherMultiTouch::SetPressing(bool pressing) {
  (pressing ? onPress : onRelease)();
  _isPressing = pressing;
}

// Also while the finger rests, or an object that it has outrun would stay behind.
void DraggerMultiDrag::OnPointerHeld(const Pointer& pointer) {
  if (_isReallyDragging) DragTo(pointer.WorldPosition());
}

void DraggerMultiDrag::OnPointerUp(const Pointer&) {
  if (Seam<IDesktopInput>().IsPc()) {
    _released = true;  // the mouse controls have yet to say whether a finger stays
  } else {
    Release(true);
  }
}

void DraggerMultiDrag::LateUpdate() {
  auto& desktop = Seam<IDesktopInput>();
  if (!desktop.IsPc()) return;
  const bool held = desktop.IsHeld(this);
  const bool letGo = std::exchange(_wasHeld, held) && !held;
  if (std::exchange(_released, false)) {
    Release(!held);
  } else if (letGo && IsActive() && !IsDragging() && autoResetPositionOnRelease) {
    ResetPosition();
  }
}

}  // namespace pondero

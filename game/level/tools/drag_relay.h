#pragma once

#include "engine/input/pointer_handler.h"
#include "game/level/tools/dragger.h"

namespace pondero {

// Hands a drag that begins on its object to another object's Dragger, while a tap stays the
// object's own: a lamp seen through a window breaks when tapped, and a drag on it moves the window.
class DragRelay : public ToolBase, public IDragHandler {
 public:
  Ref<Dragger> dragger;
  FIELDS(ToolBase, dragger)

  bool TakesDrag(Vec2) const override { return IsActive() && dragger && dragger->IsActive(); }
  void OnBeginDrag(const Pointer& pointer) override { dragger->OnPointerDown(pointer); }
  void OnDrag(const Pointer& pointer) override { dragger->OnPointerHeld(pointer); }
  void OnEndDrag(const Pointer& pointer) override { dragger->OnPointerUp(pointer); }
};

}  // namespace pondero

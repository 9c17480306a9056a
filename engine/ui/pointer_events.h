#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/ui/widget.h"

namespace engine {

// Takes hits on its rect and raises the pointer's messages as events, with no look of its own.
class PointerEvents final : public Widget, public IPointerHandler {
 public:
  Event<const Pointer&> onEnter, onExit, onDown, onClick, onUp;

  bool TakesHits() const override { return true; }
  void OnPointerEnter(const Pointer& pointer) override { onEnter(pointer); }
  void OnPointerExit(const Pointer& pointer) override { onExit(pointer); }
  void OnPointerDown(const Pointer& pointer) override { onDown(pointer); }
  void OnPointerClick(const Pointer& pointer) override { onClick(pointer); }
  void OnPointerUp(const Pointer& pointer) override { onUp(pointer); }
};

// The same for drags that begin on it or on anything beneath it.
class DragEvents final : public Widget, public IDragHandler {
 public:
  Event<const Pointer&> onBeginDrag, onDrag, onEndDrag;

  std::optional<Axis> axis;  // Set, it leaves drags the other way to a list around it.
  FIELDS(Widget, axis)

  bool TakesHits() const override { return true; }
  bool TakesDrag(Vec2 travel) const override;
  void OnBeginDrag(const Pointer& pointer) override { onBeginDrag(pointer); }
  void OnDrag(const Pointer& pointer) override { onDrag(pointer); }
  void OnEndDrag(const Pointer& pointer) override { onEndDrag(pointer); }
};

}  // namespace engine

#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/ui/widget.h"

namespace engine {

// Slides its content along one axis, by drag or wheel, with inertia and a rubber band at the ends.
class ScrollView final : public Widget, public IDragHandler, public IWheelHandler {
 public:
  // In any frame in which the content has moved, whoever moved it.
  Event<> onScroll;

  Axis axis = Axis::Vertical;
  Ref<Rect> content;
  OptionalRef<Rect> viewport;  // Unset: its own rect.
  bool elastic = true;
  FIELDS(Widget, axis, content, viewport, elastic)

  Ref<Rect> Viewport() const;
  // How far the view has come from the top or left of the content, and how far it can go.
  float Offset() const;
  float MaxOffset() const;
  void SetOffset(float offset);
  // 0 with the content's left or bottom edge in view, 1 with its right or top edge.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float position);

  // Also lets go of a finger that is dragging it.
  void StopMovement();
  bool IsDragging() const { return _finger.has_value(); }

  bool Clips() const override { return true; }
  bool TakesHits() const override { return true; }
  void LateUpdate() override;
  void OnDisable() override { StopMovement(); }

  bool TakesDrag(Vec2 travel) const override;
  void OnBeginDrag(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnEndDrag(const Pointer& pointer) override;
  void OnWheel(Vec2 notches) override;

 private:
  // The offset grows as the content moves up, or left.
  float Sign() const { return axis == Axis::Vertical ? 1 : -1; }
  float Reach(const Pointer& pointer) const;
  float Overshoot(float offset) const { return offset - Clamp(offset, 0, MaxOffset()); }
  void Coast(float seconds);

  std::optional<int> _finger;
  float _grip = 0;  // The offset at which the finger's reach would be zero.
  float _speed = 0;
  float _lastOffset = 0;
};

}  // namespace engine

/*
 * Turns drags, wheel notches and leftover speed into one offset, which is never stored but read
 * back from the content's position. While a finger holds the content, OnDrag sets the offset and
 * LateUpdate measures the speed; once the finger is gone, Coast uses up that speed and draws the
 * content back from beyond an end. Because LateUpdate compares offsets between frames, onScroll
 * also reports moves made by other code.
 */
#include "engine/ui/scroll_view.h"

#include "engine/base/time.h"

namespace engine {

REGISTER_COMPONENT(ScrollView);

namespace {

constexpr float kFriction = 2.6f;    // The speed falls by e in 1 / kFriction seconds.
constexpr float kEdgeFriction = 30;  // The same beyond an end,
constexpr float kSpringRate = 14;    // and for the distance back to it.
constexpr float kSpeedSmoothing = 20;
constexpr float kRestSpeed = 8;
constexpr float kRestDistance = 0.25f;
constexpr float kWheelStep = 150;
constexpr float kRubberGive = 0.55f;

// How far the content follows a finger that pulls it past an end: never the whole view.
float Rubber(float pull, float viewLength) {
  // A view of no length would divide by zero below. In a view of 550, a pull of 1000 moves the
  // content 275, and longer pulls approach 550 without reaching it.
  if (viewLength <= 0) return 0;
  return std::copysign(viewLength * (1 - 1 / (std::abs(pull) * kRubberGive / viewLength + 1)),
                       pull);
}

}  // namespace

Ref<Rect> ScrollView::Viewport() const { return viewport ? Ref<Rect>(viewport) : GetRect(); }

float ScrollView::Offset() const {
  // The content's local position is compared directly with the viewport's box, so both must be in
  // the same space.
  const Box view = Viewport()->LocalBox(), inner = content->LocalBox();
  const Vec2 pivot = content->LocalPosition();
  return axis == Axis::Vertical ? pivot.y + inner.max.y - view.max.y
                                : view.min.x - pivot.x - inner.min.x;
}

float ScrollView::MaxOffset() const {
  return std::max(Along(axis, content->Size() - Viewport()->Size()), 0.f);
}

void ScrollView::SetOffset(float offset) {
  Vec2 shift;
  Along(axis, shift) = (offset - Offset()) * Sign();
  if (shift != Vec2()) content->SetLocalPosition(content->LocalPosition() + shift);
}

float ScrollView::NormalizedPosition() const {
  // Content that fits has no range to divide by; its share is 0, which reads as 1 on a vertical
  // view.
  const float share = MaxOffset() > 0 ? Offset() / MaxOffset() : 0;
  return axis == Axis::Vertical ? 1 - share : share;
}

void ScrollView::SetNormalizedPosition(float position) {
  _speed = 0;
  SetOffset(MaxOffset() * (axis == Axis::Vertical ? 1 - position : position));
}

void ScrollView::StopMovement() {
  _finger.reset();
  _speed = 0;
}

void ScrollView::LateUpdate() {
  const float seconds = Time::UnscaledDelta();
  if (!_finger) {
    Coast(seconds);
  } else if (seconds > 0) {
    // Needs the previous frame's offset, so it has to run before _lastOffset is replaced below.
    // The check for zero time guards the division.
    _speed = Lerp(_speed, (Offset() - _lastOffset) / seconds, seconds * kSpeedSmoothing);
  }
  if (std::exchange(_lastOffset, Offset()) != Offset()) onScroll();
}

void ScrollView::Coast(float seconds) {
  const float offset = Offset() + _speed * seconds;
  const float overshoot = Overshoot(offset);
  if (_speed == 0 && std::abs(overshoot) < 1e-2f) return;

  _speed *= std::exp(-seconds * (overshoot == 0 ? kFriction : kEdgeFriction));
  if (std::abs(_speed) < kRestSpeed) _speed = 0;
  const bool springs = elastic && std::abs(overshoot) > kRestDistance;
  // The offset is first brought back to the end, then given what remains of the overshoot: 40
  // shrinks to about 20 in 0.05 seconds. Within kRestDistance, or when not elastic, it lands on
  // the end.
  SetOffset(offset - overshoot + (springs ? overshoot * std::exp(-seconds * kSpringRate) : 0));
}

bool ScrollView::TakesDrag(Vec2 travel) const {
  return !_finger && RunsAlong(axis, travel) && CanvasGroup::AllowsInteraction(GetObject());
}

float ScrollView::Reach(const Pointer& pointer) const {
  return Along(axis, Viewport()->FromScreen(pointer.position)) * Sign();
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
  _finger = pointer.fingerId;
  // Keeps the grabbed point under the finger: offset 120 at reach 300 gives a grip of -180, so
  // reach 340 leads to offset 160.
  _grip = Offset() - Reach(pointer);
  _speed = 0;
}

void ScrollView::OnDrag(const Pointer& pointer) {
  if (_finger != pointer.fingerId) return;
  const float offset = _grip + Reach(pointer);
  const float overshoot = Overshoot(offset);
  SetOffset(offset - overshoot +
            (elastic ? Rubber(overshoot, Along(axis, Viewport()->Size())) : 0));
}

void ScrollView::OnEndDrag(const Pointer& pointer) {
  // The speed is left as it is, and Coast carries on with it.
  if (_finger == pointer.fingerId) _finger.reset();
}

void ScrollView::OnWheel(Vec2 notches) {
  if (_finger || !CanvasGroup::AllowsInteraction(GetObject())) return;
  const bool isSideways = axis == Axis::Horizontal && notches.x != 0;
  _speed = 0;
  SetOffset(Clamp(Offset() + (isSideways ? notches.x : -notches.y) * kWheelStep, 0, MaxOffset()));
}

}  // namespace engine

/*
 * Compares the way from the press point to the finger with each option's sector and length, and
 * fires on the first match instead of on release. The sent flags keep an event from repeating
 * within a press, and ForgetSwipes clears them for the next. The variant for several fingers
 * follows the last one that pressed, and lets a finger that the desktop input holds there keep its
 * flags after the pointer is up.
 */
#include "game/level/tools/swiper.h"

#include "engine/base/seam.h"
#include "game/level/tools/desktop_input.h"

void engine::FieldTraits<pondero::SwipeOption>::Read(pondero::SwipeOption& field,
                                                     const DataNode& node,
                                                     const FieldContext& context) {
  // A mapping is read field by field; a single word stands for a quarter turn.
  if (!node.IsScalar()) return Fields::Of(field).Read(node, context.object);
  const int quarter = List<std::string>{"right", "up", "left", "down"}.IndexOf(node.AsString());
  if (quarter < 0) node.Fail("a swipe is right, up, left, down or {angleMin, angleMax, dragSize}");
  // Right becomes -45 to 45, up 45 to 135, left 135 to 225 and down 225 to 315.
  field.angleMin = static_cast<float>(quarter * 90 - 45);
  field.angleMax = field.angleMin + 90;
}

namespace pondero {

REGISTER_COMPONENT(Swiper);
REGISTER_COMPONENT(SwiperMultiTouch);

bool SwipeOption::Matches(Vec2 swipe) const {
  float angle = swipe.Angle();
  // For down, -90 becomes 270 and fits 225 to 315. Right starts below zero, so -30 stays as it is.
  if (angle < 0 && angleMin >= 0) angle += 360;
  // The bounds are exclusive: a swipe at exactly 45 is neither right nor up.
  return angle > angleMin && angle < angleMax && swipe.Length() >= dragSize;
}

void Swiper::OnPointerDown(const Pointer& pointer) {
  if (IsActive()) _pressPoint = pointer.WorldPosition();
}

void Swiper::OnPointerHeld(const Pointer& pointer) {
  if (TakesPointer()) Evaluate(pointer.WorldPosition());
}

void Swiper::Evaluate(Vec2 point) {
  if (!_pressPoint) return;
  const Vec2 swipe = point - *_pressPoint;
  for (int i = 0; i < swipeOptions.Count(); ++i) {
    SwipeOption& option = swipeOptions[i];
    // The flag is set only on a match, and before the listener runs.
    if (option.Matches(swipe) && !std::exchange(option.isEventSent, true)) option.onSwiped();
  }
  if (swipe.Length() >= dragSize && !std::exchange(isEventSent, true)) onSwiped();
  // A listener that hid the object has ended the press, and the next one must start afresh.
  if (!_pressPoint) ForgetSwipes();
}

void Swiper::EndPress() {
  _pressPoint.reset();
  ForgetSwipes();
}

void Swiper::ForgetSwipes() {
  isEventSent = false;
  for (SwipeOption& option : swipeOptions) option.isEventSent = false;
}

void SwiperMultiTouch::Update() {
  if (!IsActive()) return;
  const bool held = IsHeld();
  // The hold has ended with no press under way, so the flags that OnPointerUp kept are cleared
  // now.
  if (std::exchange(_wasHeld, held) && !held && !_pressPoint) ForgetSwipes();
}

void SwiperMultiTouch::OnPointerDown(const Pointer& pointer) {
  if (!TakesPointer()) return;
  _fingerId = pointer.fingerId;
  // A new press on a held object counts as a new swipe.
  if (IsHeld()) ForgetSwipes();
  _pressPoint = pointer.WorldPosition();
}

void SwiperMultiTouch::OnPointerHeld(const Pointer& pointer) {
  if (IsActive() && pointer.fingerId == _fingerId) Evaluate(pointer.WorldPosition());
}

void SwiperMultiTouch::OnPointerUp(const Pointer& pointer) {
  if (!_pressPoint || pointer.fingerId != _fingerId) return;
  _pressPoint.reset();
  if (!IsHeld()) ForgetSwipes();  // a resting finger keeps its swipe
}

bool SwiperMultiTouch::IsHeld() {
  auto& desktop = Seam<IDesktopInput>();
  return desktop.IsPc() && desktop.IsHeld(this);
}

}  // namespace pondero

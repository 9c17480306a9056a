#pragma once

#include "engine/input/pointer_handler.h"
#include "game/level/tools/tool.h"

namespace pondero {

// A sector of directions: right is 0 and up is 90; down is 270, or -90 if `angleMin` is negative.
// In a scene also just "right", "up", "left" or "down".
struct SwipeOption {
  float angleMin = 0;
  float angleMax = 180;
  float dragSize = 0.1f;
  RECORD_FIELDS(angleMin, angleMax, dragSize)

  Event<> onSwiped;
  bool isEventSent = false;  // during this press

  bool Matches(Vec2 swipe) const;
};

}  // namespace pondero

template <>
struct engine::FieldTraits<pondero::SwipeOption> {
  static void Read(pondero::SwipeOption& field, const DataNode& node, const FieldContext& context);
};

namespace pondero {

// Recognises swipes that start on its object. Each event comes once a press, as soon as the finger
// is far enough from where it went down.
class Swiper : public PointerTool {
 public:
  List<SwipeOption> swipeOptions;
  float dragSize = 0.1f;
  FIELDS(ColliderTool, swipeOptions, dragSize)

  Event<> onSwiped;  // in any direction, after the options
  bool isEventSent = false;

  void OnDisable() override { EndPress(); }
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerHeld(const Pointer& pointer) override;
  void OnPointerUp(const Pointer&) override { EndPress(); }

 protected:
  void Evaluate(Vec2 point);
  void EndPress();
  void ForgetSwipes();

  std::optional<Vec2> _pressPoint;
};

// The same for one finger among several.
class SwiperMultiTouch : public Swiper {
 public:
  void Update() override;
  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerHeld(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;
  bool HearsEveryFinger() const override { return true; }

 private:
  bool IsHeld();

  int _fingerId = -1;
  bool _wasHeld = false;
};

}  // namespace pondero

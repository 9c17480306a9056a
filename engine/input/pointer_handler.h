#pragma once

#include "engine/base/math.h"
#include "engine/input/input_event.h"

namespace engine {

// The pointer or finger that a message is about. Positions are screen points.
struct Pointer {
  int fingerId = kMouseFinger;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;

  Vec2 WorldPosition() const;
};

// A component that derives from one of these interfaces gets its messages while it is enabled and
// shown. In the world they go to every handler on the object of the top collider; in the UI, to
// those on the nearest object that has any, from the element that was hit upwards.

class IPointerHandler {
 public:
  virtual void OnPointerEnter(const Pointer&) {}
  virtual void OnPointerExit(const Pointer&) {}
  virtual void OnPointerDown(const Pointer&) {}
  // Every frame after the press until the release, moving or not.
  virtual void OnPointerHeld(const Pointer&) {}
  // The press ended over the object it began on. Comes just before OnPointerUp.
  virtual void OnPointerClick(const Pointer&) {}
  virtual void OnPointerUp(const Pointer&) {}
  // The press ended by no release of the player's, as the window lost the focus or the system took
  // the touch: a release, unless the handler tells them apart.
  virtual void OnPointerCancel(const Pointer& pointer) { OnPointerUp(pointer); }

  // Otherwise only the pointer is heard, not the fingers that came after it.
  virtual bool HearsEveryFinger() const { return false; }
  // False lets the pointer through to what lies beneath, if that takes presses.
  virtual bool TakesPresses() const { return true; }
  // Whether it has taken the press that it hears: a press still held over a handler that becomes
  // ready for it goes to that, unless something else holds it, or held it and let it go
  // (Input::OfferHeldPress).
  virtual bool HoldsPress() const { return true; }
  // Whether a press that began on it, and slid off before it was ready, is still its own once it
  // is: a thing that the finger carries comes after it, where a button slid off is let be.
  virtual bool TakesPressSlidOff() const { return false; }

 protected:
  ~IPointerHandler() = default;
};

// For any finger, once it has travelled a little from its press. A drag that belongs to an object
// above the pressed one (a list around a button) ends that press without a click.
class IDragHandler {
 public:
  virtual void OnBeginDrag(const Pointer&) {}
  // Only in frames in which the finger moved.
  virtual void OnDrag(const Pointer&) {}
  virtual void OnEndDrag(const Pointer&) {}

  // False leaves a drag that sets off along `travel` to a handler further up.
  virtual bool TakesDrag(Vec2 /*travel*/) const { return true; }

 protected:
  ~IDragHandler() = default;
};

class IWheelHandler {
 public:
  virtual void OnWheel(Vec2 notches) = 0;

 protected:
  ~IWheelHandler() = default;
};

}  // namespace engine

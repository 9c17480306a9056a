#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero {

// What the tools ask of the mouse controls, which stand in for several fingers and for moving the
// phone. Unwired, the game is on a phone.
class IDesktopInput {
 public:
  virtual ~IDesktopInput() = default;

  virtual bool IsPc() { return false; }
  virtual bool IsMenuOpen() { return false; }
  // A simulated finger rests on the object.
  virtual bool IsHeld(const Ref<Object>&) { return false; }
  // The spread of the pinch on the object, which starts at 1.
  virtual std::optional<float> TryGetPinch(const Ref<Object>&) { return std::nullopt; }
  // Grows by one with each new pinch.
  virtual int PinchCount() { return 0; }
  virtual Vec3 Acceleration() { return Input::Acceleration(); }
};

}  // namespace pondero

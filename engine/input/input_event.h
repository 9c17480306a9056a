#pragma once

#include <string>
#include <variant>

#include "engine/base/math.h"

namespace engine {

enum class Key { Escape, Enter, Backspace, Delete, Left, Right, Home, End, F1 };

// The finger that the left mouse button stands for. Real touches have any other id.
inline constexpr int kMouseFinger = 0;

// What a window or a scripted player can tell the game. Positions are screen points.
namespace input {

struct PointerDown {
  Vec2 position;
  int finger = kMouseFinger;
};

// Without a press, only the mouse can move.
struct PointerMove {
  Vec2 position;
  int finger = kMouseFinger;
};

struct PointerUp {
  Vec2 position;
  int finger = kMouseFinger;
};

// Ends every press without a click, as when the window loses the focus.
struct PointerCancel {};

// In notches; up and right are positive.
struct Wheel {
  Vec2 notches;
};

// Sent again, with no KeyUp in between, when a held key repeats.
struct KeyDown {
  Key key;
};

struct KeyUp {
  Key key;
};

struct Text {
  std::string utf8;
};

// In g: (0, -1, 0) for an upright phone at rest.
struct Acceleration {
  Vec3 value;
};

// The gyroscope's rotation, a unit quaternion.
struct Attitude {
  float x = 0, y = 0, z = 0, w = 1;
};

}  // namespace input

using InputEvent = std::variant<input::PointerDown, input::PointerMove, input::PointerUp,
                                input::PointerCancel, input::Wheel, input::KeyDown, input::KeyUp,
                                input::Text, input::Acceleration, input::Attitude>;

}  // namespace engine

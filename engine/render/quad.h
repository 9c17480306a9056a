#pragma once

#include <optional>

#include "engine/assets/picture.h"
#include "engine/base/color.h"
#include "engine/base/enum_names.h"
#include "engine/base/math.h"

namespace engine {

// How a picture fills a box that is not its own size.
enum class DrawMode { Simple, Sliced, Tiled };
ENUM_NAMES(DrawMode, Simple, Sliced, Tiled)

enum class Side { Left, Right, Bottom, Top };
ENUM_NAMES(Side, Left, Right, Bottom, Top)

// A pie slice around the middle of a quad.
struct RadialFill {
  float amount = 1;
  float startAngle = 90;  // Degrees from the x axis, so the top.
  bool clockwise = true;

  bool operator==(const RadialFill&) const = default;
};

// A picture, or plain colour when there is none, in a box.
struct Quad {
  Picture picture;
  Affine transform;  // From the space of `rect` to the world.
  Box rect;
  Color color;
  DrawMode mode = DrawMode::Simple;
  // How long a world unit of the picture is in the space of `rect`: Screen::kUnitsPerWorldUnit for
  // UI. It gives slice borders and tiles their size and keeps outlines at the standard width.
  float unit = 1;
  std::optional<Box> visible;  // What lies outside this box is cut off.
  std::optional<RadialFill> radial;
  bool additive = false;  // Adds light instead of covering.

  bool operator==(const Quad&) const = default;
};

// The share of a box that lies against one of its sides, for `Quad::visible`.
Box FractionOf(const Box& box, float fraction, Side from);

}  // namespace engine

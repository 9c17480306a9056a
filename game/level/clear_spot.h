#pragma once

#include <span>

#include "engine/base/math.h"
#include "game/libs/prelude.h"

namespace pondero {

// Something a mark may hide, and how much it matters that it shows.
struct Thing {
  Box box;
  float weight = 1;
};

// The area of a box, none for an empty one.
float AreaOf(const Box& box);

// The place inside `area` where a mark of `size` hides the least of `things` (which may overlap
// one another), counting each by its area times its weight. Of places that hide equally little,
// the one nearest `preferred` wins, so a mark that hides nothing where it would usually go stays.
Vec2 ClearSpot(std::span<const Thing> things, Box area, Vec2 size, Vec2 preferred);

}  // namespace pondero

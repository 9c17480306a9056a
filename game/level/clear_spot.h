#pragma once

#include <span>

#include "engine/base/math.h"
#include "game/libs/prelude.h"

namespace pondero {

// The place inside `area` where a mark of `size` hides the least of `things` (boxes that may
// overlap one another). Of places that hide equally little, the one nearest `preferred` wins, so a
// mark that hides nothing where it would usually go stays there.
Vec2 ClearSpot(std::span<const Box> things, Box area, Vec2 size, Vec2 preferred);

}  // namespace pondero

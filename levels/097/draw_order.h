#pragma once

#include "levels/kit/stage.h"

namespace pondero::level97 {

// Things lower on the floor stand nearer, so they are drawn in front.
inline int GetAdjustedSortingOrder(Vec3 position) { return RoundToInt(10000 - 100 * position.y); }

}  // namespace pondero::level97

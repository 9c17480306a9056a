#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// For a thing whose first two children are its looks before and after: shows one in place of the
// other.
inline void SwapLook(const Ref<Object>& thing, bool changed = true) {
  ReplaceWith(thing->Child(changed ? 0 : 1), thing->Child(changed ? 1 : 0));
}

}  // namespace pondero

#pragma once

#include "levels/kit/stage.h"

// Bits of business that several levels play the same way.
namespace pondero {

// Shows the object, which grows from nothing to the size that it has in the scene.
Tween GrowIn(const Ref<Object>& object, float seconds, Ease ease = Ease::OutBack);

// The open scissors take the place of the dragged ones, snip twice where the scene put them, and
// set off for the dragged ones' home.
Routine Snip(Ref<Dragger> scissors, Ref<Object> scissorsOpen);

}  // namespace pondero

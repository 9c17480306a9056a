#pragma once

#include "levels/kit/stage.h"

// Bits of business that several levels play the same way.
namespace pondero {

// Shows the object, which grows from nothing to the size that it has in the scene.
Tween GrowIn(const Ref<Object>& object, float seconds, Ease ease = Ease::OutBack);

// The open scissors take the place of the dragged ones, snip twice where the scene put them, and
// set off for the dragged ones' home.
Routine Snip(Ref<Dragger> scissors, Ref<Object> scissorsOpen);

// An answer for a thing that the player will try and that has nothing else to do: pressed while
// `when` holds, it plays the sound and the motion, a little stir in place. A press while the motion
// still plays is let be, or it would stir the thing about where it had moved to.
void StirWhenPressed(const Stage& stage, const Ref<Toucher>& toucher, Sound sound,
                     std::function<Tween()> motion, std::function<bool()> when = {});

}  // namespace pondero

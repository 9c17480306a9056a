#pragma once

#include "levels/kit/stage.h"

// Bits of business that several levels play the same way.
namespace pondero {

// Shows the object, which grows from nothing to the size that it has in the scene.
Tween GrowIn(const Ref<Object>& object, float seconds, Ease ease = Ease::OutBack);

// The open scissors take the place of the dragged ones, snip twice where the scene put them, and
// set off for the dragged ones' home.
Routine Snip(Ref<Dragger> scissors, Ref<Object> scissorsOpen);

// The answer to a try that the stage does not take, or not yet: a soft "uh-uh" and a wag of the
// thing, so that what slides back home does not look stuck. Unlike a mistake it costs nothing. The
// wag turns the thing and leaves its place alone, so a slide home may go on beneath it.
Tween Refuse(const Ref<Object>& thing);

// Answers a drop that nothing took: let go where nothing happens, the thing wags as it slides home,
// while `when` holds. A drop that something took has, by the end of its frame, decided the stage,
// hidden the thing, switched its dragging off or kept it where it lies, or the stage itself ended
// the drag (Dragger::CancelDrag), and is let be.
void RefuseWhenDroppedInVain(Stage& stage, const Ref<Dragger>& dragger,
                             std::function<bool()> when = {});

// A drop on a place that the stage cannot take yet, as while its own tween carries something else
// or a character is busy, is no wrong drop: let go while `isOver` holds, the thing is taken at once
// if `ready` holds, else kept where it was let go and taken as soon as it does. Judged at the
// release too, not only as the thing comes over the place, a thing held there until the place was
// ready is taken as if brought then. Taken again meanwhile, it is the hand's once more.
void TakeDropWhenReady(Stage& stage, const Ref<Dragger>& dragger, std::function<bool()> isOver,
                       std::function<bool()> ready, std::function<void()> take);

// The same for a place that takes the thing as it comes over it: dragged into `place` while
// `ready` holds, the thing is taken at once; while it does not, as while a character still settles
// what the gesture before gave her, or a wrench still turns the cap of the bottle to be poured, its
// coming takes nothing, and let go there it waits until it is taken, as above. `take` is called
// once a drag.
void TakeWhenReady(Stage& stage, const Ref<TriggerEmitter>& place, const Ref<Dragger>& dragger,
                   std::function<bool()> ready, std::function<void()> take);

// For a thing that stays where it is let go: let go above `ground`, the highest that it can lie
// (where the floor meets the wall), it drops onto it, touching nothing on its way, as a slide home
// does; so it never hangs in the air. A drop that something took is let be, as above, and so is a
// drag given up over the HUD, which takes the thing back to where it was taken.
void DropToGroundWhenLetGo(Stage& stage, const Ref<Dragger>& dragger, float ground);

// An answer for a thing that the player will try and that has nothing else to do: pressed while
// `when` holds, it plays the sound and the motion, a little stir in place. A press while the motion
// still plays is let be, or it would stir the thing about where it had moved to.
void StirWhenPressed(const Stage& stage, const Ref<Toucher>& toucher, Sound sound,
                     std::function<Tween()> motion, std::function<bool()> when = {});

}  // namespace pondero

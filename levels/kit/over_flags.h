#pragma once

#include "levels/kit/stage.h"

// Flags that follow whether a dragged thing lies in an area, for stages that act on the drop.
namespace pondero {

// `over` is true while that very collider lies in the area, whatever else comes and goes. The
// stage owns the listeners, so the flag is a field of the stage.
void TrackOver(Stage& stage, const Ref<TriggerEmitter>& area, const Ref<Collider>& collider,
               bool& over);

// The collider of a dragged thing: the one on the dragger's own object.
Ref<Collider> ColliderOf(const Ref<Dragger>& dragger);

}  // namespace pondero

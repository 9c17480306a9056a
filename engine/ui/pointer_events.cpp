/*
 * Accepts every drag while no axis is set, otherwise those along it.
 */
#include "engine/ui/pointer_events.h"

namespace engine {

REGISTER_COMPONENT(PointerEvents);
REGISTER_COMPONENT(DragEvents);

bool DragEvents::TakesDrag(Vec2 travel) const { return !axis || RunsAlong(*axis, travel); }

}  // namespace engine

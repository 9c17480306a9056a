/*
 * Registers DragRelay, whose pointer handling is written inline in its header.
 */
#include "game/level/tools/drag_relay.h"

namespace pondero {

REGISTER_COMPONENT(DragRelay);

}  // namespace pondero

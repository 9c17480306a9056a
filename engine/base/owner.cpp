/*
 * Marks an owner's end in both its own flag and the state shared with its references, at the
 * latest on destruction.
 */
#include "engine/base/owner.h"

namespace engine {

Owner::Owner() : _life(Life::Make()) {}

Owner::~Owner() {
  EndLife();
  _life._state->freed = true;
}

void Owner::EndLife() {
  _ended = true;
  _life._state->alive = false;
}

}  // namespace engine

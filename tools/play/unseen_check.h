#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// What a stage lets be taken only where nothing of it is drawn: its drawing lies hidden beneath
// what lies over it, and a press on the margin of its touch area, beyond that, takes it all the
// same, as a book's pokes out of the shut cupboard that it lies in. Each with its path from the
// stage's parent, and the world point where a press takes it.
struct TakenUnseen {
  std::string path;
  Vec2 at;
};
std::vector<TakenUnseen> TakenWhereUnseen(const Ref<Object>& stage);

// What a press on it sets going just now: a tool of the pointer's that is switched on.
bool TakesPressesNow(const Ref<Object>& object);

}  // namespace pondero::play

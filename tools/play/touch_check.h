#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// What a stage lets be touched whose touch area, as the stage is loaded, leaves out a good part of
// what it draws, or reaches well past it, each with its path from the stage's parent. An area that
// draws nothing of its own, such as a place to drop things on, is compared with the thing that it
// stands for, by its name or as its part, and named when it misses it.
struct TouchAmiss {
  std::string path, fault;
};
std::vector<TouchAmiss> TouchAreasAmiss(const Ref<Object>& stage);

// The box, in the world, of what a thing draws: its own pictures and those of what lies beneath it
// that is no touchable thing of its own, as a character's rig. None if it draws nothing.
std::optional<Box> DrawingInWorld(const Ref<Object>& thing);

// A character with limbs, whose touch areas are the parts where it is touched, not all of it.
bool IsFigure(const Ref<Object>& thing);

}  // namespace pondero::play

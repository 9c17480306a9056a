#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// The phone button's box over the stages, with the margin that a finger needs, in world units
// while the camera is at rest. The view keeps its shape in every window, so the box is the same in
// all of them.
Box PhoneCorner();

// What a stage shows or lets be touched, as it is loaded, under `corner`: one line for each thing.
// Scenery as wide or as tall as most of the view (a backdrop, a floor, a wall, a counter that runs
// across the room) may run beneath.
std::vector<std::string> ThingsInCorner(const Ref<Object>& stage, const Box& corner);

}  // namespace pondero::play

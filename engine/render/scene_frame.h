#pragma once

#include "engine/render/draw_list.h"

namespace engine {

// Gives `list` all that the main camera sees of the loaded scenes, in a view of this many pixels,
// in place of what it held.
void DrawScene(Vec2 pixels, DrawList& list);

// All that the main camera sees of the loaded scenes, in a view of this many pixels. The frame is
// built in the storage of `reused`, whose content goes, so that a frame after frame needs no new
// memory.
Frame BuildFrame(Vec2 pixels, Frame reused = {});

}  // namespace engine

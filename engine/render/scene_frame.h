#pragma once

#include "engine/render/frame.h"

namespace engine {

// All that the main camera sees of the loaded scenes, in a view of this many pixels. The frame is
// built in the storage of `reused`, whose content goes, so that a frame after frame needs no new
// memory.
Frame BuildFrame(Vec2 pixels, Frame reused = {});

}  // namespace engine

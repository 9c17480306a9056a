#pragma once

#include "engine/render/frame.h"

namespace engine {

// All that the main camera sees of the loaded scenes, in a view of this many pixels.
Frame BuildFrame(Vec2 pixels);

}  // namespace engine

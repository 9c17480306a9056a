#pragma once

#include "engine/video/decoder_module.h"

namespace engine {

// The video decoder's library, loaded once, when a clip first opens. Throws VideoError, the same
// each time, when it cannot be loaded: the game then plays on without clips.
const PonderoVideoCalls& VideoModule();

}  // namespace engine

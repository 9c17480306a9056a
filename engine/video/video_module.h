#pragma once

#include "engine/video/decoder_module.h"

namespace engine {

// The video decoder's library, loaded once, when a clip first opens. Throws VideoError, the same
// each time, when it cannot be loaded: the game then plays on without clips.
const PonderoVideoCalls& VideoModule();

// Gives back the pages of the decoder's libraries' code and constant data that lie in this
// process, as a clip's decoder closes: they stay in the system's cache of files, and the next clip
// brings back from there those that it runs. Does nothing before the library has been loaded, nor
// while the run shuts down.
void TrimVideoModule();

}  // namespace engine

#pragma once

namespace engine {

// Gives back the pages of the graphics driver's shader compiler (LLVM, with Mesa's software
// renderer 53 to 55 MiB of this process) that lie in this process. It runs only as a shader is
// first drawn with in a new state, mostly as the game starts and a kind of scene first shows; the
// next such shader brings back from the system's cache of files what it runs. Does nothing where
// the driver compiles without it.
void GiveBackShaderCompilerPages();

}  // namespace engine

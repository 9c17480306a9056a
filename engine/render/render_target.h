#pragma once

#include "engine/render/sdl_handles.h"

namespace engine {

// Destroys a texture that has been drawn into. SDL's OpenGL renderer keeps a framebuffer for each
// size of target, and the last texture drawn into there stays attached to it, pixels and all, after
// the texture is destroyed; this takes it off first, so that its memory goes with it.
void DestroyTarget(SDL_Renderer& gpu, SdlTexture& target);

using WaitForGpu = void (*)();

// glFinish where the GPU is drawn by the CPU, and else null. Such a driver takes what is queued at
// each change of target as a piece of work of its own, and draws it on its threads while the next
// is gathered; it keeps a piece for each that it has had under way at once, and each holds what it
// last drew, textures and all, until the driver has that many under way again.
WaitForGpu WaitOfSoftwareGpu(SDL_Renderer& gpu);

}  // namespace engine

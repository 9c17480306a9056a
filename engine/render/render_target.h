#pragma once

#include "engine/render/sdl_handles.h"

namespace engine {

// Destroys a texture that has been drawn into. SDL's OpenGL renderer keeps a framebuffer for each
// size of target, and the last texture drawn into there stays attached to it, pixels and all, after
// the texture is destroyed; this takes it off first, so that its memory goes with it.
void DestroyTarget(SDL_Renderer& gpu, SdlTexture& target);

}  // namespace engine

/*
 * Works on OpenGL beneath SDL's renderer: takes a dying texture off its framebuffer, and finds the
 * function that waits for a GPU that runs on the CPU. Both look up gl functions only after
 * AttachOf has found an OpenGL renderer, and do without them under others.
 */
#include "engine/render/render_target.h"

#include <SDL_opengl.h>

namespace engine {
namespace {

PFNGLFRAMEBUFFERTEXTURE2DPROC AttachOf(SDL_Renderer& gpu) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(&gpu, &info) != 0) return nullptr;
  const std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2") return nullptr;
  return reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(
      SDL_GL_GetProcAddress("glFramebufferTexture2D"));
}

}  // namespace

WaitForGpu WaitOfSoftwareGpu(SDL_Renderer& gpu) {
  // Asked only to learn whether the renderer is OpenGL; the function itself is not used here.
  if (AttachOf(gpu) == nullptr) return nullptr;
  using GetString = const GLubyte* (*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (name == nullptr) return nullptr;
  const std::string_view renderer(reinterpret_cast<const char*>(name));
  const bool isSoftware = renderer.find("llvmpipe") != std::string_view::npos ||
                          renderer.find("softpipe") != std::string_view::npos;
  if (!isSoftware) return nullptr;
  return reinterpret_cast<WaitForGpu>(SDL_GL_GetProcAddress("glFinish"));
}

void DestroyTarget(SDL_Renderer& gpu, SdlTexture& target) {
  if (!target) return;
  if (const PFNGLFRAMEBUFFERTEXTURE2DPROC attach = AttachOf(gpu)) {
    SDL_Texture* const previous = SDL_GetRenderTarget(&gpu);
    // Aiming at the texture has SDL bind its framebuffer, with what was queued drawn first.
    if (SDL_SetRenderTarget(&gpu, target.get()) == 0) {
      attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
      // The texture is about to go, so if it was itself the target, the window takes its place.
      SDL_SetRenderTarget(&gpu, previous == target.get() ? nullptr : previous);
    }
  }
  // Reached even when nothing could be detached.
  target.reset();
}

}  // namespace engine

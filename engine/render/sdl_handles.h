#pragma once

#include <SDL.h>
#include <fmt/format.h>

#include <mutex>

#include "engine/base/c_handle.h"
#include "engine/base/error.h"

namespace engine {

DECLARE_ERROR(GraphicsError, Error);

using SdlTexture = CHandle<SDL_Texture, SDL_DestroyTexture>;

// Held while SDL starts or stops a subsystem, sets its hints, or opens the speakers, which reads
// them. SDL counts its subsystems, and keeps its hints, with no lock of its own, and the speakers
// open on another thread while the window opens on this one.
inline std::mutex& SdlSetUpLock() {
  static std::mutex lock;
  return lock;
}

// Throws SDL's last error unless the call worked.
inline void RequireSdl(bool worked, std::string_view what) {
  if (!worked) throw GraphicsError(fmt::format("Cannot {}: {}", what, SDL_GetError()));
}

// result = source * sourceFactor + destination * destinationFactor, for colour and alpha alike.
inline SDL_BlendMode Blend(SDL_BlendFactor sourceFactor, SDL_BlendFactor destinationFactor) {
  return SDL_ComposeCustomBlendMode(sourceFactor, destinationFactor, SDL_BLENDOPERATION_ADD,
                                    sourceFactor, destinationFactor, SDL_BLENDOPERATION_ADD);
}

// For premultiplied colour.
inline SDL_BlendMode BlendOver() {
  return Blend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

// Pixels as a Bitmap has them, 0xAARRGGBB.
constexpr SDL_PixelFormatEnum kBitmapFormat = SDL_PIXELFORMAT_ARGB8888;
// 0xAABBGGRR, bytes red, green, blue, alpha: what Mesa's software renderer takes in with a plain
// copy, at a fifth of what it spends reordering a bitmap's pixels one by one.
constexpr SDL_PixelFormatEnum kUploadFormat = SDL_PIXELFORMAT_ABGR8888;

inline SdlTexture NewTexture(SDL_Renderer& gpu, SDL_TextureAccess access, int width, int height,
                             SDL_PixelFormatEnum format = kBitmapFormat) {
  SdlTexture texture(SDL_CreateTexture(&gpu, format, access, width, height));
  RequireSdl(texture && SDL_SetTextureBlendMode(texture.get(), BlendOver()) == 0, "make a texture");
  return texture;
}

}  // namespace engine

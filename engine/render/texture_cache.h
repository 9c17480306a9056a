#pragma once

#include <map>

#include "engine/render/frame.h"
#include "engine/render/sdl_handles.h"

namespace engine {

// Keeps rasterised pictures on the GPU, dropping those unused for longest when they take too much.
class TextureCache {
 public:
  static constexpr size_t kDefaultBudget = 16 << 20;

  explicit TextureCache(SDL_Renderer& gpu, size_t budget = kDefaultBudget)
      : _gpu(gpu), _budget(budget) {}

  // Good until the end of the frame. A picture that cannot be drawn is logged once and left blank.
  SDL_Texture& Get(const Raster& raster);
  void EndFrame();
  size_t Bytes() const { return _bytes; }

 private:
  struct Entry {
    SdlTexture texture;
    size_t bytes;
    int64_t lastUsed;
  };

  SDL_Renderer& _gpu;
  size_t _budget;
  std::map<Raster, Entry> _entries;
  size_t _bytes = 0;
  int64_t _frame = 0;
};

}  // namespace engine

#pragma once

#include <map>
#include <span>

#include "engine/render/frame.h"
#include "engine/render/sdl_handles.h"

namespace engine {

// Keeps rasterised pictures on the GPU, dropping those unused for longest when they take too much.
// It holds no picture alive: a texture goes with the last handle to its picture, as nothing could
// ask for it again.
class TextureCache {
 public:
  static constexpr size_t kDefaultBudget = 16 << 20;

  explicit TextureCache(SDL_Renderer& gpu, size_t budget = kDefaultBudget)
      : _gpu(gpu), _budget(budget) {}

  // Good until the end of the frame. A picture that cannot be drawn is logged once and left blank.
  SDL_Texture& Get(const Raster& raster);
  // Rasterises what the batches need and is not here yet, several at a time where it can.
  void Prepare(std::span<const Frame::Batch> batches);
  void EndFrame();
  size_t Bytes() const { return _bytes; }
  size_t Count() const { return _entries.size(); }

 private:
  // Weak, and ordered by the picture's identity, which stays put after it has gone.
  struct Key {
    std::weak_ptr<const PictureSource> source;
    RasterRequest request;

    bool operator<(const Key& other) const {
      if (source.owner_before(other.source)) return true;
      if (other.source.owner_before(source)) return false;
      return request < other.request;
    }
  };
  struct Entry {
    SdlTexture texture;
    size_t bytes;
    int64_t lastUsed;
  };

  Entry& Add(const Raster& raster, const Bitmap& bitmap);
  void Drop(std::map<Key, Entry>::iterator entry);

  SDL_Renderer& _gpu;
  size_t _budget;
  std::map<Key, Entry> _entries;
  size_t _bytes = 0;
  int64_t _frame = 0;
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "engine/async/task.h"
#include "engine/render/frame.h"
#include "engine/render/sdl_handles.h"

namespace engine {

// Keeps rasterised pictures on the GPU, dropping those unused for longest when they take too much.
// It holds no picture alive: a texture goes with the last handle to its picture, as nothing could
// ask for it again.
//
// A picture wanted at a new size while it is here at another is drawn from that one, stretched,
// until the new size, rasterised on another thread, comes in at the start of a later frame. One
// that only the main thread can rasterise is, but for one a frame, put off to the next frame that
// wants it.
class TextureCache {
 public:
  static constexpr size_t kDefaultBudget = 16 << 20;

  // A texture, and the request that it was rasterised for: another than the one asked for when it
  // stands in for it.
  struct Texture {
    SDL_Texture& texture;
    const RasterRequest& request;
  };

  explicit TextureCache(SDL_Renderer& gpu, size_t budget = kDefaultBudget)
      : _gpu(gpu), _budget(budget) {}

  // Good until the end of the frame. A picture that cannot be drawn is logged once and left blank.
  Texture Get(const Raster& raster);
  // Takes in what other threads have rasterised, and rasterises what the batches need and is not
  // here yet: several at a time where it can, and on other threads what another size can stand in
  // for meanwhile. With `exact`, nothing stands in, and what is under way elsewhere is drawn here.
  void Prepare(std::span<const Frame::Batch> batches, bool exact = false);
  void EndFrame();
  // Starts rasterising on other threads what the batches need and is not here or under way; the
  // task ends once it has all come in.
  Task<> RasterizeAhead(std::span<const Frame::Batch> batches);
  // Whether this frame has drawn some picture from another size than the one that it wants.
  bool HasStandIns() const { return _hasStandIns; }
  size_t Bytes() const { return _bytes; }
  size_t Count() const { return _entries.size(); }
  size_t Pending() const { return _pending.size(); }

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
  using Entries = std::map<Key, Entry>;
  struct Rasterized {
    Raster raster;
    Bitmap bitmap{1, 1};
    std::exception_ptr error;
  };

  static void RasterizeAll(std::vector<Rasterized>& all);
  Entries::iterator Add(const Raster& raster, const Bitmap& bitmap);
  Entries::iterator NearestSize(const Raster& raster);
  void TakeIn(std::vector<Rasterized> done);
  Task<> RasterizeElsewhere(std::vector<Raster> rasters);
  void Drop(Entries::iterator entry);

  SDL_Renderer& _gpu;
  size_t _budget;
  Entries _entries;
  size_t _bytes = 0;
  int64_t _frame = 0;
  bool _exact = false, _hasStandIns = false;
  std::set<Key> _pending;  // Being rasterised elsewhere.
  std::set<Key> _putOff;   // Till a later frame.
  // Filled on the main thread as work elsewhere ends; it may end after the cache has gone.
  std::shared_ptr<std::vector<Rasterized>> _arrived = std::make_shared<std::vector<Rasterized>>();
};

}  // namespace engine

#pragma once

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "engine/async/task_source.h"
#include "engine/render/frame.h"
#include "engine/render/sdl_handles.h"

namespace engine {

// Keeps rasterised pictures on the GPU, dropping those unused for longest when they take too much.
// It holds no picture alive: a texture goes with the last handle to its picture, as nothing could
// ask for it again.
//
// A picture wanted at a new size while it is here at another is drawn from that one, stretched,
// until the new size, rasterised on another thread, comes in at the start of a later frame; but
// not from one so much smaller that it would look broken, which is rather drawn at once. One
// that only the main thread can rasterise is, but for one a frame, put off to the next frame that
// wants it.
//
// What comes in from other threads goes to the GPU a few rows at a time, so many bytes a frame,
// the making of its texture counted as its bytes: it is drawn only once it is all there, and its
// pixels are let go as soon as it is. What a frame wants and nothing can stand in for goes at
// once, whatever it costs.
class TextureCache {
 public:
  static constexpr size_t kDefaultBudget = 16 << 20;
  // With a software GPU on a busy machine, a MiB takes some 0.2 ms to send, and its texture 0.3 to
  // 0.6 ms to make.
  static constexpr size_t kDefaultUploadBudget = 256 << 10;
  // The pixels rasterised elsewhere and not yet on the GPU, at most: what is asked for beyond
  // that waits its turn, so that a level's pictures do not all lie in memory at once beside their
  // textures. One picture may be larger.
  static constexpr size_t kMostBytesUnderWay = 8 << 20;
  // While the window holds its picture, nothing of what comes in is seen until it has all come:
  // it goes in the frame that it comes in, a few milliseconds long, rather than spread over
  // several frames that are each a little over a millisecond.
  static constexpr size_t kHeldUploadBudget = kMostBytesUnderWay;

  // A texture, and the request that it was rasterised for: another than the one asked for when it
  // stands in for it.
  struct Texture {
    SDL_Texture& texture;
    const RasterRequest& request;
  };

  explicit TextureCache(SDL_Renderer& gpu, size_t budget = kDefaultBudget,
                        size_t uploadBudget = kDefaultUploadBudget)
      : _gpu(gpu), _budget(budget), _uploadBudget(uploadBudget) {}
  // Those who wait for pictures rasterised ahead go on.
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Good until the end of the frame. A picture that cannot be drawn is logged once and left blank.
  Texture Get(const Raster& raster);
  // Takes in what other threads have rasterised, and rasterises what the batches need and is not
  // here yet: several at a time where it can, and on other threads what another size can stand in
  // for meanwhile. With `exact`, nothing stands in, and what is under way elsewhere is drawn here.
  void Prepare(std::span<const Frame::Batch> batches, bool exact = false);
  void EndFrame();
  // For a frame that draws nothing: takes in what other threads have rasterised, and sends so many
  // bytes of it to the GPU. Prepare does this too, with the budget. What the last frame drew is
  // kept, but the rest only within the budget, as EndFrame keeps it.
  void Upload(size_t bytes);
  // Starts rasterising on other threads what the batches need and is not here or under way, or if
  // `newOnly`, what no other size here could stand in for, or whose picture the batches `shown`
  // have in fewer places: what has just appeared would be drawn again as soon as its own size came
  // in. The task ends once it has all come in and is on the GPU.
  Task<> RasterizeAhead(std::span<const Frame::Batch> batches, bool newOnly = false,
                        std::span<const Frame::Batch> shown = {});
  // Whether this frame has drawn some picture from another size than the one that it wants.
  bool HasStandIns() const { return _hasStandIns; }
  // Textures still being sent included: they take their memory from the moment they are made.
  size_t Bytes() const { return _bytes; }
  size_t Count() const { return _entries.size(); }
  // Waiting to be rasterised elsewhere, being so, or on its way to the GPU.
  size_t Pending() const { return _pending.size(); }
  size_t Uploading() const { return _uploads.size(); }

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
    bool stays = false;  // Its picture's: see KeepToBudget.
  };
  using Entries = std::map<Key, Entry>;
  // One texture a stream, sent again whenever its serial moves on.
  struct StreamEntry {
    std::weak_ptr<const PixelStream> stream;
    SdlTexture texture;
    uint64_t serial = 0;
    int width = 0, height = 0;
    SDL_PixelFormatEnum format = kBitmapFormat;
  };
  struct Rasterized {
    Raster raster;
    Bitmap bitmap{1, 1};
    // kUploadFormat where the thread that rasterised it has reordered its pixels.
    SDL_PixelFormatEnum format = kBitmapFormat;
    std::exception_ptr error;
    bool isAhead = false;  // Of the frame that first shows it.
  };
  // Rasterised, and part of the way to the GPU.
  struct Sending {
    Rasterized done;
    SdlTexture texture;
    int rowsSent = 0;
    size_t bytes = 0;  // Counted among the cache's from the making of its texture.
  };
  struct Waiter {
    std::set<Key> keys;
    TaskSource<> ready;
  };

  // With `forUpload`, also puts the pixels in the order that the GPU takes in fastest: only on
  // other threads, where it costs the frame nothing.
  static void RasterizeAll(std::span<Rasterized> all, bool forUpload = false);
  SdlTexture NewStaticTexture(const Bitmap& bitmap, SDL_PixelFormatEnum format);
  Entries::iterator Add(const Raster& raster, const Bitmap& bitmap);
  Entries::iterator Keep(const Raster& raster, SdlTexture texture, const Bitmap& bitmap,
                         int64_t lastUsed);
  // The nearest size here that is not too small to be stretched over this one.
  Entries::iterator StandInFor(const Raster& raster);
  // The largest size here, this one among them, that is at most a step larger than this one, with
  // the same outlines, which it is drawn from for as long as it is here: a picture that pulses
  // across a step of size would otherwise be rasterised, made and sent again at each beat. Were
  // it drawn from its own size while that is here too, the larger one would go over the budget
  // in the frames that draw the smaller, and come back at the next beat.
  Entries::iterator LargerHere(const Raster& raster);
  // With no stand-in here, sends at once one that has come in and is on its way to the GPU.
  void SendStandInNow(const Raster& raster);
  void TakeIn(std::vector<Rasterized> done);
  // Sends up to so many more bytes of it, a row at least; true once it is all there, and in the
  // cache.
  bool Send(Sending& upload, size_t bytes);
  void EndUpload(std::deque<Sending>::iterator upload);
  void SendSome(size_t budget);
  // Whether it was on its way; it is in the cache now.
  bool SendNow(const Raster& raster);
  void WakeWaiters();
  void RasterizeElsewhere(std::vector<Raster> rasters, bool isAhead = false);
  // Starts on other threads what waits its turn, as far as there is room under way.
  void StartQueued();
  // What is no longer under way, rasterised or not.
  void EndPending(const Key& key, const RasterRequest& request);
  // Over the budget, those drawn longest ago go first, but none drawn in or after that frame. A
  // picture that stays keeps the size that it was drawn at last: one shown at every level, such
  // as a screen's paper, would otherwise be made again at each, in a frame of its own. It counts
  // in the budget all the same, so that the others make room for it: kept beside a full budget,
  // the paper and the level end's hill held 4 MiB more for the whole game.
  void KeepToBudget(int64_t keptFrom);
  Texture StreamTexture(const Raster& raster, const std::shared_ptr<const PixelStream>& stream);
  void Drop(Entries::iterator entry);

  SDL_Renderer& _gpu;
  size_t _budget, _uploadBudget;
  size_t _sentThisFrame = 0;
  Entries _entries;
  size_t _bytes = 0;
  int64_t _frame = 0;
  bool _exact = false, _hasStandIns = false;
  std::set<Key> _pending;          // In _queued, being rasterised elsewhere, or in _uploads.
  std::set<Key> _putOff;           // Till a later frame.
  std::deque<Sending> _uploads;    // In the order that they came in.
  std::deque<Rasterized> _queued;  // Yet to be started elsewhere.
  size_t _bytesUnderWay = 0;       // Started elsewhere, and not yet on the GPU.
  std::vector<Waiter> _waiters;    // For pictures rasterised ahead.
  std::map<const PixelStream*, StreamEntry> _streams;
  // Filled on the main thread as work elsewhere ends; it may end after the cache has gone.
  std::shared_ptr<std::vector<Rasterized>> _arrived = std::make_shared<std::vector<Rasterized>>();
};

}  // namespace engine

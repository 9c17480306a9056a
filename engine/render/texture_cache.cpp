#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/assets/pixel_stream.h"
#include "engine/async/parallel.h"
#include "engine/async/worker.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// What a texture costs beyond its pixels. It also bounds how many small ones pile up.
constexpr size_t kOverhead = 64 << 10;
// What was rasterised ahead is kept so many frames over the budget, for it to be shown.
constexpr int kAheadFrames = 180;
// Comes before every request of the same picture.
constexpr RasterRequest kFirstRequest{.width = std::numeric_limits<int>::min(),
                                      .height = std::numeric_limits<int>::min(),
                                      .margin = std::numeric_limits<int>::min(),
                                      .lineWeight = -std::numeric_limits<float>::infinity()};

float SizeDistance(const RasterRequest& a, const RasterRequest& b) {
  const auto ratio = [](int x, int y) { return std::abs(std::log(static_cast<float>(x) / y)); };
  return ratio(a.width, b.width) + ratio(a.height, b.height);
}

// A size stretched further than two steps up looks broken, not just soft: thin strokes fade to
// nothing, and the white letters of a text vanish inside their outline, drawn at its own size.
constexpr float kMostStretch = 2.1f;

// A step of size is at most √2 wide, and a picture a step larger is drawn smaller from it without
// losing its lines.
constexpr float kMostShrinkage = 1.5f;

bool CanStandIn(const RasterRequest& standIn, const RasterRequest& wanted) {
  return wanted.width <= kMostStretch * static_cast<float>(standIn.width) &&
         wanted.height <= kMostStretch * static_cast<float>(standIn.height);
}

size_t PixelBytes(const RasterRequest& request) {
  return static_cast<size_t>(request.width + 2 * request.margin) *
         static_cast<size_t>(request.height + 2 * request.margin) * sizeof(uint32_t);
}

}  // namespace

TextureCache::Texture TextureCache::Get(const Raster& raster) {
  if (const std::shared_ptr<const PixelStream> stream = raster.source->Stream())
    return StreamTexture(raster, stream);
  const Key key{raster.source, raster.request};
  auto found = _exact ? _entries.find(key) : LargerHere(raster);
  if (found == _entries.end() && !_exact && (_pending.contains(key) || _putOff.contains(key))) {
    found = StandInFor(raster);
    _hasStandIns |= found != _entries.end();
  }
  if (found == _entries.end()) {
    Bitmap bitmap(1, 1);
    Guarded([&] { bitmap = raster.source->Rasterize(raster.request); });
    found = Add(raster, bitmap);
  }
  found->second.lastUsed = _frame;
  return {*found->second.texture, found->first.request};
}

TextureCache::~TextureCache() {
  for (const Waiter& waiter : _waiters) waiter.ready.TrySetResult();
}

void TextureCache::Prepare(std::span<const Frame::Batch> batches, bool exact) {
  _exact = exact;
  _hasStandIns = false;
  _putOff.clear();
  _sentThisFrame = 0;
  TakeIn(std::exchange(*_arrived, {}));
  std::vector<Rasterized> here;
  std::vector<Raster> elsewhere;
  std::set<Raster> seen;
  bool hasDrawnOneHere = false;
  for (const Frame::Batch& batch : batches) {
    const Raster& raster = batch.raster;
    if (!raster.source || raster.source->Stream()) continue;
    const Key key{raster.source, raster.request};
    if (_entries.contains(key) || !seen.insert(raster).second) continue;
    if (!exact && LargerHere(raster) != _entries.end()) continue;
    const bool onAnyThread = raster.source->RastersOnAnyThread();
    // What only this thread can rasterise, Get does here: the first of those that could be stood
    // in for, and all that could not.
    if (!exact && StandInFor(raster) == _entries.end()) SendStandInNow(raster);
    if (exact || StandInFor(raster) == _entries.end()) {
      if (!SendNow(raster) && onAnyThread) here.push_back({raster});
    } else if (!onAnyThread) {
      if (std::exchange(hasDrawnOneHere, true)) _putOff.insert(key);
    } else if (!_pending.contains(key)) {
      elsewhere.push_back(raster);
    }
  }
  if (!elsewhere.empty()) RasterizeElsewhere(std::move(elsewhere));
  SendSome(_uploadBudget);
  // A single one is left to Get.
  if (here.size() < 2) return;
  // A few at a time, so that no more of their pixels lie in memory at once than of those that are
  // rasterised elsewhere.
  for (auto group = here.begin(); group != here.end();) {
    auto end = group;
    for (size_t bytes = 0;
         end != here.end() &&
         (end == group || bytes + PixelBytes(end->raster.request) <= kMostBytesUnderWay);
         ++end)
      bytes += PixelBytes(end->raster.request);
    RasterizeAll({group, end});
    for (; group != end; ++group) {
      if (group->error) Guarded([&] { std::rethrow_exception(group->error); });
      Add(group->raster, std::exchange(group->bitmap, {}));
    }
  }
}

void TextureCache::Upload(size_t bytes) {
  _sentThisFrame = 0;
  TakeIn(std::exchange(*_arrived, {}));
  SendSome(bytes);
  // While the window holds its picture, what comes in does not pile up over the budget beside
  // what earlier frames drew; what the last frame drew stays, as it is still on screen.
  KeepToBudget(_frame - 1);
}

void TextureCache::RasterizeAll(std::span<Rasterized> all, bool forUpload) {
  RunInParallel(static_cast<int>(all.size()), [&](int index) {
    Rasterized& one = all[static_cast<size_t>(index)];
    try {
      one.bitmap = one.raster.source->Rasterize(one.raster.request);
      if (forUpload) {
        SwapRedAndBlue(one.bitmap);
        one.format = kUploadFormat;
      }
    } catch (...) {
      one.error = std::current_exception();
    }
  });
}

Task<> TextureCache::RasterizeAhead(std::span<const Frame::Batch> batches, bool newOnly,
                                    std::span<const Frame::Batch> shown) {
  // A picture drawn in more places than before has appeared somewhere; one drawn in as many may
  // be growing or shrinking, and is stood in for, so that it keeps moving.
  std::map<const PictureSource*, int> timesShown, timesWanted;
  if (newOnly) {
    for (const Frame::Batch& batch : shown) ++timesShown[batch.raster.source.get()];
    for (const Frame::Batch& batch : batches) ++timesWanted[batch.raster.source.get()];
  }
  const auto mayStandIn = [&](const Raster& raster) {
    const PictureSource* source = raster.source.get();
    return timesShown[source] >= timesWanted[source] && StandInFor(raster) != _entries.end();
  };
  std::vector<Raster> missing;
  std::set<Key> awaited;
  for (const Frame::Batch& batch : batches) {
    const Raster& raster = batch.raster;
    if (!raster.source || !raster.source->RastersOnAnyThread()) continue;
    const Key key{raster.source, raster.request};
    if (_entries.contains(key) || LargerHere(raster) != _entries.end() ||
        (newOnly && mayStandIn(raster)) || !awaited.insert(key).second) {
      continue;
    }
    if (!_pending.contains(key)) missing.push_back(raster);
  }
  if (awaited.empty()) return {};
  if (!missing.empty()) RasterizeElsewhere(std::move(missing), true);
  // Deferred, so that those who wait go on in their own part of the frame, not in its drawing.
  const TaskSource<> ready(Resume::Deferred);
  _waiters.push_back({std::move(awaited), ready});
  return ready.GetTask();
}

void TextureCache::RasterizeElsewhere(std::vector<Raster> rasters, bool isAhead) {
  for (Raster& raster : rasters) {
    _pending.insert(Key{raster.source, raster.request});
    _queued.push_back({.raster = std::move(raster), .isAhead = isAhead});
  }
  StartQueued();
}

void TextureCache::StartQueued() {
  // The work holds its pictures, and lets them go on the main thread.
  const auto work = std::make_shared<std::vector<Rasterized>>();
  while (!_queued.empty() &&
         (_bytesUnderWay == 0 ||
          _bytesUnderWay + PixelBytes(_queued.front().raster.request) <= kMostBytesUnderWay)) {
    Rasterized next = std::move(_queued.front());
    _queued.pop_front();
    const Key key{next.raster.source, next.raster.request};
    // Drawn meanwhile, or held nowhere else, so that it could never be asked for again.
    if (_entries.contains(key) || next.raster.source.use_count() == 1) {
      _pending.erase(key);
      continue;
    }
    _bytesUnderWay += PixelBytes(next.raster.request);
    work->push_back(std::move(next));
  }
  if (work->empty()) return;
  const Task<> done = RunOnWorker([work] { RasterizeAll(*work, true); });
  done.OnDone([work, arrived = std::weak_ptr(_arrived)] {
    if (const auto into = arrived.lock()) std::ranges::move(*work, std::back_inserter(*into));
  });
}

void TextureCache::TakeIn(std::vector<Rasterized> done) {
  for (Rasterized& one : done) {
    const Key key{one.raster.source, one.raster.request};
    if (one.error) {
      EndPending(key, one.raster.request);
      Guarded([&] { std::rethrow_exception(one.error); });
      // Blank, so that it is not tried again.
      if (!_entries.contains(key)) Add(one.raster, one.bitmap);
    } else {
      _uploads.push_back({std::move(one)});
    }
  }
}

void TextureCache::SendSome(size_t budget) {
  while (!_uploads.empty() && _sentThisFrame < budget) {
    Sending& next = _uploads.front();
    const Raster& raster = next.done.raster;
    // Held nowhere else, the picture could never be asked for again.
    const bool isWanted =
        raster.source.use_count() > 1 && !_entries.contains({raster.source, raster.request});
    if (isWanted && !Send(next, budget - _sentThisFrame)) break;
    EndPending({raster.source, raster.request}, raster.request);
    EndUpload(_uploads.begin());
  }
  StartQueued();
  WakeWaiters();
}

void TextureCache::EndPending(const Key& key, const RasterRequest& request) {
  _pending.erase(key);
  _bytesUnderWay -= PixelBytes(request);
}

bool TextureCache::SendNow(const Raster& raster) {
  if (!_pending.contains({raster.source, raster.request})) return false;
  const auto upload =
      std::ranges::find_if(_uploads, [&](const Sending& one) { return one.done.raster == raster; });
  if (upload == _uploads.end()) return false;
  Send(*upload, std::numeric_limits<size_t>::max());
  EndPending({raster.source, raster.request}, raster.request);
  EndUpload(upload);
  return true;
}

bool TextureCache::Send(Sending& upload, size_t bytes) {
  const Bitmap& bitmap = upload.done.bitmap;
  const size_t pitch = static_cast<size_t>(bitmap.Pitch());
  if (!upload.texture) {
    // Making a texture costs about as much as sending its pixels, as the driver clears them, on
    // pages new to the process. One larger than the rest of the budget waits for a frame that has
    // sent nothing yet.
    const size_t whole = pitch * static_cast<size_t>(bitmap.Height());
    if (whole > bytes && _sentThisFrame > 0) return false;
    upload.texture = NewStaticTexture(bitmap, upload.done.format);
    // Counted at once, so that what it replaces goes while it is being sent, not after it.
    upload.bytes = whole + kOverhead;
    _bytes += upload.bytes;
    _sentThisFrame += whole;
    bytes -= std::min(whole, bytes);
  }
  // A row at least, in a frame that has sent nothing yet.
  const size_t fits = pitch == 0 ? bytes : std::max<size_t>(bytes / pitch, _sentThisFrame == 0);
  const int rows =
      static_cast<int>(std::min(static_cast<size_t>(bitmap.Height() - upload.rowsSent), fits));
  if (rows == 0 && upload.rowsSent < bitmap.Height()) return false;
  const SDL_Rect band{0, upload.rowsSent, bitmap.Width(), rows};
  if (rows > 0) {
    SDL_UpdateTexture(upload.texture.get(), &band,
                      bitmap.Pixels() + static_cast<ptrdiff_t>(upload.rowsSent) * bitmap.Width(),
                      bitmap.Pitch());
  }
  upload.rowsSent += rows;
  _sentThisFrame += pitch * static_cast<size_t>(rows);
  if (upload.rowsSent < bitmap.Height()) return false;
  _bytes -= std::exchange(upload.bytes, 0);
  Keep(upload.done.raster, std::move(upload.texture), bitmap,
       upload.done.isAhead ? _frame + kAheadFrames : _frame);
  upload.done.bitmap = {};
  return true;
}

void TextureCache::EndUpload(std::deque<Sending>::iterator upload) {
  _bytes -= upload->bytes;
  _uploads.erase(upload);
}

void TextureCache::WakeWaiters() {
  std::erase_if(_waiters, [&](const Waiter& waiter) {
    if (std::ranges::any_of(waiter.keys, [&](const Key& key) { return _pending.contains(key); })) {
      return false;
    }
    waiter.ready.TrySetResult();
    return true;
  });
}

TextureCache::Entries::iterator TextureCache::StandInFor(const Raster& raster) {
  auto nearest = _entries.end();
  float distance = std::numeric_limits<float>::infinity();
  for (auto entry = _entries.lower_bound(Key{raster.source, kFirstRequest});
       entry != _entries.end() && !raster.source.owner_before(entry->first.source); ++entry) {
    const float off = SizeDistance(entry->first.request, raster.request);
    if (off < distance && CanStandIn(entry->first.request, raster.request)) {
      nearest = entry, distance = off;
    }
  }
  return nearest;
}

TextureCache::Entries::iterator TextureCache::LargerHere(const Raster& raster) {
  const RasterRequest& wanted = raster.request;
  auto largest = _entries.end();
  for (auto entry = _entries.lower_bound(Key{raster.source, kFirstRequest});
       entry != _entries.end() && !raster.source.owner_before(entry->first.source); ++entry) {
    const RasterRequest& here = entry->first.request;
    if (here.lineWeight != wanted.lineWeight || here.width < wanted.width ||
        here.height < wanted.height ||
        static_cast<float>(here.width) > kMostShrinkage * static_cast<float>(wanted.width) ||
        static_cast<float>(here.height) > kMostShrinkage * static_cast<float>(wanted.height)) {
      continue;
    }
    if (largest == _entries.end() ||
        here.width * here.height > largest->first.request.width * largest->first.request.height) {
      largest = entry;
    }
  }
  return largest;
}

void TextureCache::SendStandInNow(const Raster& raster) {
  auto nearest = _uploads.end();
  float distance = std::numeric_limits<float>::infinity();
  for (auto upload = _uploads.begin(); upload != _uploads.end(); ++upload) {
    const Raster& other = upload->done.raster;
    if (other.source != raster.source || !CanStandIn(other.request, raster.request)) continue;
    const float off = SizeDistance(other.request, raster.request);
    if (off < distance) nearest = upload, distance = off;
  }
  if (nearest == _uploads.end()) return;
  const Key key{nearest->done.raster.source, nearest->done.raster.request};
  if (!_entries.contains(key)) Send(*nearest, std::numeric_limits<size_t>::max());
  EndPending(key, key.request);
  EndUpload(nearest);
}

SdlTexture TextureCache::NewStaticTexture(const Bitmap& bitmap, SDL_PixelFormatEnum format) {
  SdlTexture texture =
      NewTexture(_gpu, SDL_TEXTUREACCESS_STATIC, bitmap.Width(), bitmap.Height(), format);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

TextureCache::Entries::iterator TextureCache::Add(const Raster& raster, const Bitmap& bitmap) {
  SdlTexture texture = NewStaticTexture(bitmap, kBitmapFormat);
  SDL_UpdateTexture(texture.get(), nullptr, bitmap.Pixels(), bitmap.Pitch());
  return Keep(raster, std::move(texture), bitmap, _frame);
}

TextureCache::Entries::iterator TextureCache::Keep(const Raster& raster, SdlTexture texture,
                                                   const Bitmap& bitmap, int64_t lastUsed) {
  const size_t bytes = static_cast<size_t>(bitmap.Pitch()) * bitmap.Height() + kOverhead;
  _bytes += bytes;
  return _entries
      .emplace(Key{raster.source, raster.request},
               Entry{std::move(texture), bytes, lastUsed, raster.source->stays})
      .first;
}

// A video's frame goes to the GPU whole, in the frame that shows it first: it is shown once.
TextureCache::Texture TextureCache::StreamTexture(
    const Raster& raster, const std::shared_ptr<const PixelStream>& stream) {
  StreamEntry& entry = _streams[stream.get()];
  const Bitmap& pixels = stream->Pixels();
  const SDL_PixelFormatEnum format = stream->IsSwapped() ? kUploadFormat : kBitmapFormat;
  if (entry.stream.lock() != stream || entry.width != pixels.Width() ||
      entry.height != pixels.Height() || entry.format != format) {
    // Static, as the frame is sent whole: a streaming texture keeps a copy of its pixels beside it.
    entry = {stream,
             NewTexture(_gpu, SDL_TEXTUREACCESS_STATIC, pixels.Width(), pixels.Height(), format),
             stream->Serial() - 1,
             pixels.Width(),
             pixels.Height(),
             format};
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  }
  if (entry.serial != stream->Serial()) {
    SDL_UpdateTexture(entry.texture.get(), nullptr, pixels.Pixels(), pixels.Pitch());
    entry.serial = stream->Serial();
  }
  return {*entry.texture, raster.request};
}

void TextureCache::EndFrame() {
  std::erase_if(_streams, [](const auto& entry) { return entry.second.stream.expired(); });
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    const auto next = std::next(entry);
    if (entry->first.source.expired()) Drop(entry);
    entry = next;
  }
  // None that this frame drew goes: the frame alone may need more.
  KeepToBudget(_frame);
  ++_frame;
}

void TextureCache::KeepToBudget(int64_t keptFrom) {
  if (_bytes <= _budget) return;
  // The newest texture of each picture that stays.
  std::map<const PictureSource*, Entries::iterator> staying;
  for (auto entry = _entries.begin(); entry != _entries.end(); ++entry) {
    if (!entry->second.stays) continue;
    auto [newest, isFirst] = staying.try_emplace(entry->first.source.lock().get(), entry);
    if (!isFirst && newest->second->second.lastUsed < entry->second.lastUsed)
      newest->second = entry;
  }
  // Sorted once, rather than searched again for each one dropped: a frame may drop dozens.
  std::vector<Entries::iterator> old;
  for (auto entry = _entries.begin(); entry != _entries.end(); ++entry) {
    const bool stays = entry->second.stays && staying[entry->first.source.lock().get()] == entry;
    if (!stays && entry->second.lastUsed < keptFrom) old.push_back(entry);
  }
  std::ranges::stable_sort(old, {}, [](const auto& entry) { return entry->second.lastUsed; });
  for (auto oldest = old.begin(); oldest != old.end() && _bytes > _budget; ++oldest) Drop(*oldest);
}

void TextureCache::Drop(Entries::iterator entry) {
  _bytes -= entry->second.bytes;
  _entries.erase(entry);
}

}  // namespace engine

#include "engine/render/texture_cache.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/async/parallel.h"
#include "engine/async/worker.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// What a texture costs beyond its pixels. It also bounds how many small ones pile up.
constexpr size_t kOverhead = 64 << 10;
// Comes before every request of the same picture.
constexpr RasterRequest kFirstRequest{.width = std::numeric_limits<int>::min(),
                                      .height = std::numeric_limits<int>::min(),
                                      .margin = std::numeric_limits<int>::min(),
                                      .lineWeight = -std::numeric_limits<float>::infinity()};

float SizeDistance(const RasterRequest& a, const RasterRequest& b) {
  const auto ratio = [](int x, int y) { return std::abs(std::log(static_cast<float>(x) / y)); };
  return ratio(a.width, b.width) + ratio(a.height, b.height);
}

}  // namespace

TextureCache::Texture TextureCache::Get(const Raster& raster) {
  const Key key{raster.source, raster.request};
  auto found = _entries.find(key);
  if (found == _entries.end() && !_exact && (_pending.contains(key) || _putOff.contains(key))) {
    found = NearestSize(raster);
  }
  if (found == _entries.end()) {
    Bitmap bitmap(1, 1);
    Guarded([&] { bitmap = raster.source->Rasterize(raster.request); });
    found = Add(raster, bitmap);
  }
  found->second.lastUsed = _frame;
  _hasStandIns |= found->first.request != raster.request;
  return {*found->second.texture, found->first.request};
}

void TextureCache::Prepare(std::span<const Frame::Batch> batches, bool exact) {
  _exact = exact;
  _hasStandIns = false;
  _putOff.clear();
  TakeIn(std::exchange(*_arrived, {}));
  std::vector<Rasterized> here;
  std::vector<Raster> elsewhere;
  std::set<Raster> seen;
  bool hasDrawnOneHere = false;
  for (const Frame::Batch& batch : batches) {
    const Raster& raster = batch.raster;
    if (!raster.source) continue;
    const Key key{raster.source, raster.request};
    if (_entries.contains(key) || !seen.insert(raster).second) continue;
    const bool onAnyThread = raster.source->RastersOnAnyThread();
    // What only this thread can rasterise, Get does here: the first of those that could be stood
    // in for, and all that could not.
    if (exact || NearestSize(raster) == _entries.end()) {
      if (onAnyThread) here.push_back({raster});
    } else if (!onAnyThread) {
      if (std::exchange(hasDrawnOneHere, true)) _putOff.insert(key);
    } else if (!_pending.contains(key)) {
      elsewhere.push_back(raster);
    }
  }
  if (!elsewhere.empty()) RasterizeElsewhere(std::move(elsewhere));
  // A single one is left to Get.
  if (here.size() < 2) return;
  RasterizeAll(here);
  TakeIn(std::move(here));
}

void TextureCache::RasterizeAll(std::vector<Rasterized>& all) {
  RunInParallel(static_cast<int>(all.size()), [&](int index) {
    Rasterized& one = all[static_cast<size_t>(index)];
    try {
      one.bitmap = one.raster.source->Rasterize(one.raster.request);
    } catch (...) {
      one.error = std::current_exception();
    }
  });
}

Task<> TextureCache::RasterizeAhead(std::span<const Frame::Batch> batches) {
  std::vector<Raster> missing;
  std::set<Raster> seen;
  for (const Frame::Batch& batch : batches) {
    const Raster& raster = batch.raster;
    if (!raster.source || !raster.source->RastersOnAnyThread()) continue;
    const Key key{raster.source, raster.request};
    if (!_entries.contains(key) && !_pending.contains(key) && seen.insert(raster).second) {
      missing.push_back(raster);
    }
  }
  if (missing.empty()) return {};
  return RasterizeElsewhere(std::move(missing));
}

Task<> TextureCache::RasterizeElsewhere(std::vector<Raster> rasters) {
  // The work holds its pictures, and lets them go on the main thread.
  const auto work = std::make_shared<std::vector<Rasterized>>();
  for (Raster& raster : rasters) {
    _pending.insert(Key{raster.source, raster.request});
    work->push_back({std::move(raster)});
  }
  Task<> done = RunOnWorker([work] { RasterizeAll(*work); });
  done.OnDone([work, arrived = std::weak_ptr(_arrived)] {
    if (const auto into = arrived.lock()) std::ranges::move(*work, std::back_inserter(*into));
  });
  return done;
}

void TextureCache::TakeIn(std::vector<Rasterized> done) {
  for (Rasterized& one : done) {
    const Key key{one.raster.source, one.raster.request};
    _pending.erase(key);
    if (one.error) Guarded([&] { std::rethrow_exception(one.error); });
    // Held nowhere else, the picture could never be asked for again.
    if (one.raster.source.use_count() > 1 && !_entries.contains(key)) Add(one.raster, one.bitmap);
  }
}

TextureCache::Entries::iterator TextureCache::NearestSize(const Raster& raster) {
  auto nearest = _entries.end();
  float distance = std::numeric_limits<float>::infinity();
  for (auto entry = _entries.lower_bound(Key{raster.source, kFirstRequest});
       entry != _entries.end() && !raster.source.owner_before(entry->first.source); ++entry) {
    const float off = SizeDistance(entry->first.request, raster.request);
    if (off < distance) nearest = entry, distance = off;
  }
  return nearest;
}

TextureCache::Entries::iterator TextureCache::Add(const Raster& raster, const Bitmap& bitmap) {
  SdlTexture texture = NewTexture(_gpu, SDL_TEXTUREACCESS_STATIC, bitmap.Width(), bitmap.Height());
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  SDL_UpdateTexture(texture.get(), nullptr, bitmap.Pixels(), bitmap.Pitch());
  const size_t bytes = static_cast<size_t>(bitmap.Pitch()) * bitmap.Height() + kOverhead;
  _bytes += bytes;
  return _entries
      .emplace(Key{raster.source, raster.request}, Entry{std::move(texture), bytes, _frame})
      .first;
}

void TextureCache::EndFrame() {
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    const auto next = std::next(entry);
    if (entry->first.source.expired()) Drop(entry);
    entry = next;
  }
  // Over the budget, those drawn longest ago go first, but none that this frame drew: the frame
  // alone may need more.
  while (_bytes > _budget) {
    const auto oldest = std::ranges::min_element(
        _entries, {}, [](const auto& entry) { return entry.second.lastUsed; });
    if (oldest->second.lastUsed >= _frame) break;
    Drop(oldest);
  }
  ++_frame;
}

void TextureCache::Drop(Entries::iterator entry) {
  _bytes -= entry->second.bytes;
  _entries.erase(entry);
}

}  // namespace engine

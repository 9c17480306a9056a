#include "engine/render/texture_cache.h"

#include <set>

#include "engine/async/parallel.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// What a texture costs beyond its pixels. It also bounds how many small ones pile up.
constexpr size_t kOverhead = 64 << 10;
// What was drawn this recently stays even over the budget, so that a blink is not drawn anew each
// time.
constexpr int kGraceFrames = 60;

}  // namespace

SDL_Texture& TextureCache::Get(const Raster& raster) {
  auto found = _entries.find(Key{raster.source, raster.request});
  Entry& entry = found != _entries.end() ? found->second : Add(raster, [&] {
    Bitmap bitmap(1, 1);
    Guarded([&] { bitmap = raster.source->Rasterize(raster.request); });
    return bitmap;
  }());
  entry.lastUsed = _frame;
  return *entry.texture;
}

void TextureCache::Prepare(std::span<const Frame::Batch> batches) {
  std::vector<Raster> missing;
  std::set<Raster> seen;
  for (const Frame::Batch& batch : batches) {
    const Raster& raster = batch.raster;
    if (raster.source && raster.source->RastersOnAnyThread() &&
        !_entries.contains(Key{raster.source, raster.request}) && seen.insert(raster).second) {
      missing.push_back(raster);
    }
  }
  if (missing.size() < 2) return;
  std::vector<Bitmap> bitmaps(missing.size(), Bitmap(1, 1));
  std::vector<std::exception_ptr> errors(missing.size());
  RunInParallel(static_cast<int>(missing.size()), [&](int i) {
    const auto index = static_cast<size_t>(i);
    try {
      bitmaps[index] = missing[index].source->Rasterize(missing[index].request);
    } catch (...) {
      errors[index] = std::current_exception();
    }
  });
  for (size_t i = 0; i < missing.size(); ++i) {
    if (errors[i]) Guarded([&] { std::rethrow_exception(errors[i]); });
    Add(missing[i], bitmaps[i]);
  }
}

TextureCache::Entry& TextureCache::Add(const Raster& raster, const Bitmap& bitmap) {
  SdlTexture texture = NewTexture(_gpu, SDL_TEXTUREACCESS_STATIC, bitmap.Width(), bitmap.Height());
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  SDL_UpdateTexture(texture.get(), nullptr, bitmap.Pixels(), bitmap.Pitch());
  const size_t bytes = static_cast<size_t>(bitmap.Pitch()) * bitmap.Height() + kOverhead;
  _bytes += bytes;
  return _entries
      .emplace(Key{raster.source, raster.request}, Entry{std::move(texture), bytes, _frame})
      .first->second;
}

void TextureCache::EndFrame() {
  for (auto entry = _entries.begin(); entry != _entries.end();) {
    const auto next = std::next(entry);
    if (entry->first.source.expired()) Drop(entry);
    entry = next;
  }
  while (_bytes > _budget) {
    const auto oldest = std::ranges::min_element(
        _entries, {}, [](const auto& entry) { return entry.second.lastUsed; });
    if (_frame - oldest->second.lastUsed < kGraceFrames) break;
    Drop(oldest);
  }
  ++_frame;
}

void TextureCache::Drop(std::map<Key, Entry>::iterator entry) {
  _bytes -= entry->second.bytes;
  _entries.erase(entry);
}

}  // namespace engine

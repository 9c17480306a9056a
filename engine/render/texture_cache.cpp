#include "engine/render/texture_cache.h"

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
  const Key key{raster.source, raster.request};
  auto found = _entries.find(key);
  if (found == _entries.end()) {
    Bitmap bitmap(1, 1);
    Guarded([&] { bitmap = raster.source->Rasterize(raster.request); });
    SdlTexture texture =
        NewTexture(_gpu, SDL_TEXTUREACCESS_STATIC, bitmap.Width(), bitmap.Height());
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture.get(), nullptr, bitmap.Pixels(), bitmap.Pitch());
    const size_t bytes = static_cast<size_t>(bitmap.Pitch()) * bitmap.Height() + kOverhead;
    found = _entries.emplace(key, Entry{std::move(texture), bytes}).first;
    _bytes += bytes;
  }
  found->second.lastUsed = _frame;
  return *found->second.texture;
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

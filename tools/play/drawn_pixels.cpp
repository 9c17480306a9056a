#include "tools/play/drawn_pixels.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace pondero::play {
namespace {

// Wide enough for a thing's point or handle to span a few pixels, small enough to take many.
constexpr int kShotWidth = 180;
// Below this difference in every channel two pixels are the same: what a thing's faint edge
// changes is not a part of it that shows.
constexpr int kLeastDifference = 24;

bool Differs(uint32_t one, uint32_t other) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((one >> shift) & 0xFF),
              b = static_cast<int>((other >> shift) & 0xFF);
    if (std::abs(a - b) >= kLeastDifference) return true;
  }
  return false;
}

PixelMask Difference(const Bitmap& one, const Bitmap& other) {
  PixelMask mask(one.Width(), one.Height());
  const uint32_t *a = one.Pixels(), *b = other.Pixels();
  for (int y = 0; y < one.Height(); ++y) {
    for (int x = 0; x < one.Width(); ++x, ++a, ++b) {
      if (Differs(*a, *b)) mask.Set(x, y);
    }
  }
  return mask;
}

// Of each pixel, about three times the number of pixels to the nearest one that is set, or more
// than `most` where that is further: two passes of the chamfer distance.
std::vector<int> Distances(const PixelMask& mask, bool set, int most) {
  const int width = mask.Width(), height = mask.Height();
  std::vector<int> distance(static_cast<size_t>(width) * height);
  const auto at = [&](int x, int y) -> int& {
    return distance[static_cast<size_t>(y) * width + x];
  };
  const auto seen = [&](int x, int y) {
    return x < 0 || y < 0 || x >= width || y >= height ? most + 1 : at(x, y);
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int& here = at(x, y);
      here = mask.At(x, y) == set ? 0 : most + 1;
      here = std::min({here, seen(x - 1, y) + 3, seen(x, y - 1) + 3, seen(x - 1, y - 1) + 4,
                       seen(x + 1, y - 1) + 4});
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = width - 1; x >= 0; --x) {
      int& here = at(x, y);
      here = std::min({here, seen(x + 1, y) + 3, seen(x, y + 1) + 3, seen(x + 1, y + 1) + 4,
                       seen(x - 1, y + 1) + 4});
    }
  }
  return distance;
}

}  // namespace

int PixelMask::Count() const { return static_cast<int>(std::ranges::count(_bits, 1)); }

PixelMask PixelMask::And(const PixelMask& other) const {
  PixelMask out = *this;
  for (size_t at = 0; at < _bits.size(); ++at) out._bits[at] = _bits[at] & other._bits[at];
  return out;
}

PixelMask PixelMask::Minus(const PixelMask& other) const {
  PixelMask out = *this;
  for (size_t at = 0; at < _bits.size(); ++at) out._bits[at] = _bits[at] & (other._bits[at] ^ 1);
  return out;
}

PixelMask PixelMask::Grown(int pixels) const {
  const std::vector<int> distance = Distances(*this, true, 3 * pixels);
  PixelMask out(_width, _height);
  for (size_t at = 0; at < _bits.size(); ++at) out._bits[at] = distance[at] <= 3 * pixels ? 1 : 0;
  return out;
}

PixelMask PixelMask::Shrunk(int pixels) const {
  const std::vector<int> distance = Distances(*this, false, 3 * pixels);
  PixelMask out(_width, _height);
  for (size_t at = 0; at < _bits.size(); ++at) out._bits[at] = distance[at] > 3 * pixels ? 1 : 0;
  return out;
}

Vec2 PixelMask::Middle() const {
  Vec2 sum;
  int count = 0;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (!At(x, y)) continue;
      sum += Vec2(x, y);
      ++count;
    }
  }
  return count > 0 ? sum / static_cast<float>(count) : sum;
}

ViewPixels::ViewPixels() {
  for (const Ref<Renderer>& renderer : FindAllComponents<Renderer>()) {
    if (!renderer->forcedOff && !renderer.As<SpriteMask>()) _renderers.push_back(renderer);
  }
  _view = Camera::Main()->ViewBounds();
  _full = Shot([](const Ref<Renderer>&) { return true; });
  _bare = Shot([](const Ref<Renderer>&) { return false; });
  _side = _view.Width() / static_cast<float>(_full.Width());
}

Bitmap ViewPixels::Shot(const std::function<bool(const Ref<Renderer>&)>& drawn) {
  for (const Ref<Renderer>& renderer : _renderers) {
    if (renderer) renderer->forcedOff = !drawn(renderer);
  }
  Bitmap shot = Screenshot(kShotWidth);
  for (const Ref<Renderer>& renderer : _renderers) {
    if (renderer) renderer->forcedOff = false;
  }
  return shot;
}

ThingPixels ViewPixels::Of(const Ref<Object>& thing) {
  const auto isThings = [&](const Ref<Renderer>& renderer) {
    return renderer->GetObject()->IsInside(thing);
  };
  const Bitmap alone = Shot(isThings);
  const Bitmap without = Shot([&](const Ref<Renderer>& renderer) { return !isThings(renderer); });
  PixelMask drawn = Difference(alone, _bare);
  PixelMask shown = Difference(_full, without).And(drawn);
  // Where the view has its own colour it is seen too: a crate's fill on a wall of nearly its tan
  // changes little there, yet nothing is drawn over it.
  PixelMask seen = drawn.Minus(Difference(_full, alone).Minus(shown));
  return {std::move(drawn), std::move(shown), std::move(seen)};
}

Vec2 ViewPixels::World(int x, int y) const {
  return {_view.min.x + (static_cast<float>(x) + 0.5f) * _side,
          _view.max.y - (static_cast<float>(y) + 0.5f) * _side};
}

Vec2 ViewPixels::Pixel(Vec2 world) const {
  return {(world.x - _view.min.x) / _side, (_view.max.y - world.y) / _side};
}

}  // namespace pondero::play

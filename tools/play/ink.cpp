/*
 * Lays a coarse grid over a renderer's box and marks the cells that hold ink, by the alpha of a
 * plain sprite's picture, or all of them for anything else. The constructor also stores the inked
 * cells' world points as the renderer stands then, while Covers uses its transform at the time of
 * the call.
 */
#include "tools/play/ink.h"

#include <algorithm>

#include "engine/assets/picture_source.h"
#include "engine/render/sprite.h"

namespace pondero::play {
namespace {

// Pixels a world unit, enough to tell ink from the empty corners of a picture's box.
constexpr float kPixelsPerUnit = 12;
constexpr int kMostPixels = 96;
constexpr float kInked = 0.5f;

// Five units give 60 pixels, ten are cut from 120 to 96, and a sliver of 0.05 still gets one, so
// the grid is never empty.
int PixelsFor(float units) {
  return std::clamp(static_cast<int>(units * kPixelsPerUnit), 1, kMostPixels);
}

}  // namespace

Ink::Ink(const Ref<Renderer>& renderer)
    : _renderer(renderer),
      _local(renderer->LocalBounds()),
      _width(PixelsFor(_local.Width())),
      _height(PixelsFor(_local.Height())) {
  const Ref<Sprite> sprite = renderer.As<Sprite>();
  const bool isPlain =
      sprite && sprite->image && sprite->mode == DrawMode::Simple && sprite->fill >= 1;
  Bitmap bitmap;
  if (isPlain) {
    bitmap = sprite->image.Source()->Rasterize({_width, _height});
    _flipX = sprite->flipX;
    _flipY = sprite->flipY;
  }
  _inked.resize(static_cast<size_t>(_width) * _height, !isPlain);
  const Affine& toWorld = renderer->LocalToWorld();
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      const size_t at = static_cast<size_t>(y) * _width + x;
      // A bitmap of another size than asked for is not read, which leaves a plain sprite without
      // ink.
      if (isPlain && bitmap.Width() == _width && bitmap.Height() == _height)
        _inked[at] = bitmap.At(x, y).a >= kInked;
      if (!_inked[at]) continue;
      // A flipped sprite's box is mirrored about its origin, and so is its ink.
      Vec2 point{_local.min.x + (x + 0.5f) / _width * _local.Width(),
                 _local.max.y - (y + 0.5f) / _height * _local.Height()};
      // In a box from -1 to 3, a point at 0 goes to 2. Covers does the same to get back.
      if (_flipX) point.x = _local.min.x + _local.max.x - point.x;
      if (_flipY) point.y = _local.min.y + _local.max.y - point.y;
      _points.push_back(toWorld.Point(point).XY());
    }
  }
}

bool Ink::Covers(Vec2 world) const {
  Vec2 point = _renderer->LocalToWorld().Inverse().Point(world).XY();
  if (_flipX) point.x = _local.min.x + _local.max.x - point.x;
  if (_flipY) point.y = _local.min.y + _local.max.y - point.y;
  const auto x = static_cast<int>((point.x - _local.min.x) / _local.Width() * _width);
  // Rows count down from the top: one unit below it, in a box 4 high with 48 rows, is row 12.
  const auto y = static_cast<int>((_local.max.y - point.y) / _local.Height() * _height);
  if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
  return _inked[static_cast<size_t>(y) * _width + x];
}

}  // namespace pondero::play

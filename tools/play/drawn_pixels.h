#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/bitmap.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// One bit for each pixel of a small picture of the view.
class PixelMask {
 public:
  PixelMask(int width, int height)
      : _width(width), _height(height), _bits(static_cast<size_t>(width) * height) {}

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < _width && y < _height && _bits[Index(x, y)] != 0;
  }
  void Set(int x, int y, bool on = true) { _bits[Index(x, y)] = on ? 1 : 0; }
  int Count() const;
  PixelMask And(const PixelMask& other) const;
  // What is set here and not there.
  PixelMask Minus(const PixelMask& other) const;
  // Grown or shrunk by so many pixels every way.
  PixelMask Grown(int pixels) const;
  PixelMask Shrunk(int pixels) const;
  // The middle of what is set.
  Vec2 Middle() const;

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * _width + x; }

  int _width, _height;
  std::vector<uint8_t> _bits;
};

// Where a thing draws, were nothing else drawn; where of that it shows in the view as it is, as
// leaving it out changes the view; and where it is seen, also where it has the colour of what lies
// behind it.
struct ThingPixels {
  PixelMask drawn, shown, seen;
};

// Pictures of the view as it is now, to find where each thing draws by drawing it alone and
// leaving it out. Nothing of the game moves between them: they are taken within one frame.
class ViewPixels {
 public:
  ViewPixels();

  ThingPixels Of(const Ref<Object>& thing);

  int Width() const { return _full.Width(); }
  int Height() const { return _full.Height(); }
  // The world point at the middle of a pixel, and the pixel of a world point.
  Vec2 World(int x, int y) const;
  Vec2 Pixel(Vec2 world) const;
  // The world area of a pixel, and the world length of its side.
  float PixelArea() const { return _side * _side; }
  float PixelSide() const { return _side; }

 private:
  // With every shown renderer drawn as `drawn` says.
  Bitmap Shot(const std::function<bool(const Ref<Renderer>&)>& drawn);

  std::vector<Ref<Renderer>> _renderers;
  Box _view;
  float _side = 0;
  Bitmap _full, _bare;
};

}  // namespace pondero::play

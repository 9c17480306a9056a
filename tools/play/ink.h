#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "game/libs/prelude.h"

namespace pondero::play {

// Where a renderer draws, pixel by pixel, for telling its ink from the empty parts of its box: a
// plain sprite by its picture's pixels, anything else by its whole box.
class Ink {
 public:
  explicit Ink(const Ref<Renderer>& renderer);

  // The world points at the middle of its inked pixels.
  const std::vector<Vec2>& Points() const { return _points; }
  // Whether it draws at the world point.
  bool Covers(Vec2 world) const;

 private:
  Ref<Renderer> _renderer;
  Box _local;
  int _width = 0, _height = 0;
  bool _flipX = false, _flipY = false;
  std::vector<bool> _inked;  // row 0 at the top
  std::vector<Vec2> _points;
};

}  // namespace pondero::play

#pragma once

#include <optional>

#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace engine {

// How large a sprite is: as it was drawn, so long on its longer side, or exactly [width, height].
class SpriteSize {
 public:
  SpriteSize() = default;
  SpriteSize(float longerSide) : _longerSide(longerSide) {}
  SpriteSize(Vec2 exact) : _exact(exact) {}

  Vec2 Of(const Picture& picture) const;

 private:
  std::optional<float> _longerSide;
  std::optional<Vec2> _exact;
};

template <>
struct FieldTraits<SpriteSize> {
  static void Read(SpriteSize& field, const DataNode& node, const FieldContext&);
};

// Shows a picture with its pivot at the object's origin.
class Sprite : public Renderer {
 public:
  Picture image;
  SpriteSize size;
  std::optional<Vec2> pivot;  // In place of the picture's own; [0.5, 0] is the middle of its foot.
  bool flipX = false, flipY = false;
  DrawMode mode = DrawMode::Simple;
  float fill = 1;  // The share of it that shows, counted from the side `fillFrom`.
  Side fillFrom = Side::Bottom;
  bool additive = false;
  FIELDS(Renderer, image, size, pivot, flipX, flipY, mode, fill, fillFrom, additive)

  Vec2 Size() const { return size.Of(image); }
  void SetSize(Vec2 exact) { size = exact; }

  void Draw(DrawList& list) const override;
  Box LocalBounds() const override;

 private:
  Box UnflippedBox() const;
  Affine Flip() const;
};

// Not drawn itself: where its picture has ink, renderers with `mask: inside` show and those with
// `mask: outside` do not.
class SpriteMask : public Sprite {};

}  // namespace engine

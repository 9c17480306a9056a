/*
 * Turns a sprite's settings into a box around its pivot for the draw list. Drawing and bounds
 * start from the same unflipped box and mirror it about the origin.
 */
#include "engine/render/sprite.h"

#include "engine/render/draw_list.h"

namespace engine {

Vec2 SpriteSize::Of(const Picture& picture) const {
  if (_exact) return *_exact;
  const Vec2 natural = picture.Size();
  if (!_longerSide) return natural;
  // With a longer side of 3, a 200 by 100 picture becomes 3 by 1.5, and no picture a 3 by 3
  // square.
  return (picture ? natural / std::max(natural.x, natural.y) : Vec2(1, 1)) * *_longerSide;
}

void FieldTraits<SpriteSize>::Read(SpriteSize& field, const DataNode& node, const FieldContext&) {
  const Vec2 size = node.AsVec2();
  if (size.x < 0 || size.y < 0) node.Fail("a size cannot be negative; use flipX or flipY");
  field = node.IsScalar() ? SpriteSize(size.x) : SpriteSize(size);
}

void Sprite::Draw(DrawList& list) const {
  if (!image) return;
  const Box box = UnflippedBox();
  list.Add({.picture = image,
            .transform = flipX || flipY ? LocalToWorld() * Flip() : LocalToWorld(),
            .rect = box,
            .color = color,
            .mode = mode,
            .visible = fill < 1 ? std::optional(FractionOf(box, fill, fillFrom)) : std::nullopt,
            .additive = additive});
}

Box Sprite::LocalBounds() const { return Flip().Bounds(UnflippedBox()); }

Box Sprite::UnflippedBox() const {
  const Box drawn = image ? image.Bounds() : Box::Around({}, {1, 1});
  // The picture's own pivot is the origin of its bounds: from x = -1 with width 4, the share is
  // 0.25.
  const Vec2 share =
      pivot.value_or(Vec2(-drawn.min.x / drawn.Width(), -drawn.min.y / drawn.Height()));
  const Vec2 extent = Size();
  return {-extent * share, extent - extent * share};
}

Affine Sprite::Flip() const {
  return {.x = {flipX ? -1.f : 1.f, 0, 0}, .y = {0, flipY ? -1.f : 1.f, 0}};
}

REGISTER_COMPONENT(Sprite);
REGISTER_COMPONENT(SpriteMask);

}  // namespace engine

/*
 * Turns an image's rect, picture, colour and fill into one quad for the draw list. Draw settles
 * the mode first, which may shrink the rect to the picture's proportions, and cuts the fill out of
 * the rect that results.
 */
#include "engine/ui/image.h"

#include "engine/render/draw_list.h"
#include "engine/render/screen.h"

namespace engine {

REGISTER_COMPONENT(Image);

namespace {

bool HasSlices(const Picture& picture) {
  const Insets slice = picture.Slice();
  return slice.left + slice.right + slice.top + slice.bottom > 0;
}

Box FitInto(const Box& box, Vec2 size) {
  // The tighter side decides: a 200 by 100 picture in a 100 by 100 box scales by 0.5 to 100 by 50.
  return Box::Around(box.Center(), size * std::min(box.Width() / size.x, box.Height() / size.y));
}

void ApplyFill(Quad& quad, float fill, FillFrom from) {
  if (from == FillFrom::Clockwise || from == FillFrom::CounterClockwise) {
    quad.radial = RadialFill{.amount = fill, .clockwise = from == FillFrom::Clockwise};
    return;
  }
  // Must follow the order of the first four FillFrom values, which index it.
  constexpr Side kSides[] = {Side::Left, Side::Right, Side::Bottom, Side::Top};
  quad.visible = FractionOf(quad.rect, fill, kSides[static_cast<int>(from)]);
}

}  // namespace

Vec2 Image::NativeSize() const { return image.Size() * (Screen::kUnitsPerWorldUnit * detail); }

void Image::Draw(DrawList& list, const Look& look) {
  Quad quad;
  quad.picture = overrideImage ? overrideImage : image;
  quad.transform = look.warp * LocalToWorld();
  quad.rect = GetRect()->LocalBox();
  quad.color = color * look.tint;
  quad.unit = Screen::kUnitsPerWorldUnit * detail;
  if (quad.rect.IsEmpty() || quad.color.a <= 0 || fill <= 0) return;

  if (mode == ImageMode::Tiled) {
    quad.mode = DrawMode::Tiled;
  } else if (mode == ImageMode::Auto && HasSlices(quad.picture)) {
    quad.mode = DrawMode::Sliced;
  } else if (mode == ImageMode::Auto && quad.picture) {
    quad.rect = FitInto(quad.rect, quad.picture.Size());
  }
  // Comes after the fitting, so half a fill is half the visible picture, not half the box.
  if (fill < 1) ApplyFill(quad, fill, fillFrom);
  list.Add(quad);
}

}  // namespace engine

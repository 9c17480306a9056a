#pragma once

#include "engine/assets/picture.h"
#include "engine/render/quad.h"
#include "engine/ui/widget.h"

namespace engine {

enum class ImageMode {
  Auto,  // Sliced if the picture has slice borders; otherwise as large as fits in its proportions.
  Stretch,
  Tiled,
};
ENUM_NAMES(ImageMode, Auto, Stretch, Tiled)

// The side that a partly filled image grows from, or the way it goes round from the top.
enum class FillFrom { Left, Right, Bottom, Top, Clockwise, CounterClockwise };
ENUM_NAMES(FillFrom, Left, Right, Bottom, Top, Clockwise, CounterClockwise)

// A picture in its object's rect or, without a picture, plain colour.
class Image final : public Graphic {
 public:
  Picture image;
  ImageMode mode = ImageMode::Auto;
  float fill = 1;
  FillFrom fillFrom = FillFrom::Left;
  float detail = 1;  // Scales slice borders, tiles and outlines.
  FIELDS(Graphic, image, mode, fill, fillFrom, detail)

  // Shown in place of `image` while it is not empty.
  Picture overrideImage;

  // The size at which the picture was drawn.
  Vec2 NativeSize() const;
  void SetNativeSize() { GetRect()->SetSize(NativeSize()); }

  void Draw(DrawList& list, const Look& look) override;
};

}  // namespace engine

#pragma once

#include <compare>

#include "engine/assets/bitmap.h"
#include "engine/assets/picture.h"

namespace engine {

class PixelStream;

// One way of turning a picture into pixels.
struct RasterRequest {
  int width = 0, height = 0;  // The pixels that the picture's bounds cover.
  int margin = 0;             // More pixels on every side.
  float lineWeight = 1;       // A factor on the width of its outlines.

  Bitmap BlankBitmap() const { return {width + 2 * margin, height + 2 * margin}; }
  // What the bitmap shows, margin included, of a picture with these bounds.
  Box Area(const Box& bounds) const {
    const Vec2 extra{bounds.Width() * margin / width, bounds.Height() * margin / height};
    return {bounds.min - extra, bounds.max + extra};
  }
  auto operator<=>(const RasterRequest&) const = default;
};

// What stands behind a Picture. It never changes, so its pixels can be cached.
class PictureSource {
 public:
  virtual ~PictureSource() = default;
  virtual Bitmap Rasterize(const RasterRequest& request) const = 0;
  // Whether Rasterize may run on any thread, beside other calls.
  virtual bool RastersOnAnyThread() const { return false; }
  // A picture whose pixels change while shown: drawn from the stream's latest frame.
  virtual std::shared_ptr<const PixelStream> Stream() const { return nullptr; }

  std::string name;
  Box bounds;
  Insets slice;
  float outlineWidth = 0;  // In the units of the bounds; zero if it has none to adjust.
  // Shown at every level, and large: its texture stays made across levels, outside the budget.
  bool stays = false;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/bitmap.h"
#include "engine/assets/picture.h"

namespace engine {

// Pixels that change while they are shown, as a video's frames do. Read and written on the main
// thread only; each new frame has a higher serial.
class PixelStream {
 public:
  const Bitmap& Pixels() const { return _pixels; }
  uint64_t Serial() const { return _serial; }
  // Whether red and blue have changed places in the pixels (see SwapRedAndBlue), as the GPU takes
  // them in with a plain copy: a video's frames are reordered on the thread that decodes them.
  bool IsSwapped() const { return _isSwapped; }
  void Replace(Bitmap pixels, bool isSwapped = false) {
    _pixels = std::move(pixels);
    _isSwapped = isSwapped;
    ++_serial;
  }

 private:
  Bitmap _pixels{1, 1};
  uint64_t _serial = 0;
  bool _isSwapped = false;
};

// A picture of the stream's frame of this serial, `size` world units large. The GPU keeps one
// texture for a stream and sends it each new frame, rather than a texture a frame; a new serial
// gives a picture that compares unequal, so that the view is drawn again.
Picture StreamPicture(std::shared_ptr<const PixelStream> stream, Vec2 size);

}  // namespace engine

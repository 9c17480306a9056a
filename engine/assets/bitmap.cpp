/*
 * Keeps pixels in one flat array of premultiplied colour and gives checked access to it. At
 * divides the alpha out again, while SwapRedAndBlue and SavePng work on the stored memory itself.
 */
#include "engine/assets/bitmap.h"

#include <fmt/format.h>

#include <span>

#include "engine/assets/cairo_canvas.h"
#include "engine/base/error.h"

namespace engine {

Bitmap::Bitmap(int width, int height, int slack) : _width(width), _height(height) {
  if (width < 0 || height < 0 || slack < 0)
    throw ArgumentError("A bitmap cannot have a negative size.");
  _pixels.resize(static_cast<size_t>(width) * height + slack);
}

Color Bitmap::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) {
    throw OutOfRangeError(fmt::format("Pixel {},{} is outside the bitmap.", x, y));
  }
  const uint32_t pixel = _pixels[static_cast<size_t>(y) * _width + x];
  const float alpha = static_cast<float>(pixel >> 24) / 255;
  // 0x80400000 has alpha 128/255, so its red 0x40 is scaled by 255/128 to about 0x80. Zero alpha
  // is answered first, since it would divide by zero.
  return alpha == 0 ? Color::Clear() : (Color::Rgb(pixel) * (1 / alpha)).WithAlpha(alpha);
}

void SwapRedAndBlue(Bitmap& bitmap) {
  const std::span pixels(bitmap.Pixels(), static_cast<size_t>(bitmap.Width()) * bitmap.Height());
  for (uint32_t& pixel : pixels) {
    // 0xFF112233 becomes 0xFF332211: the mask holds alpha and green in place. The slack lies
    // outside the span and is left alone.
    pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  }
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  std::error_code reportedByTheWrite;
  std::filesystem::create_directories(file.parent_path(), reportedByTheWrite);
  const cairo_status_t status = cairo_surface_write_to_png(SurfaceOf(*this).get(), file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw IoError(
        fmt::format("Cannot write {}: {}", file.string(), cairo_status_to_string(status)));
  }
}

}  // namespace engine

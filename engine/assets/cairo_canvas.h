#pragma once

#include <cairo.h>

#include "engine/assets/bitmap.h"
#include "engine/base/c_handle.h"

// For the engine's own rasterisers; nothing above the engine includes this.
namespace engine {

using CairoSurface = CHandle<cairo_surface_t, cairo_surface_destroy>;
using CairoContext = CHandle<cairo_t, cairo_destroy>;

// Shares the bitmap's pixels.
inline CairoSurface SurfaceOf(const Bitmap& bitmap) {
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.Pixels()));
  return CairoSurface(cairo_image_surface_create_for_data(
      bytes, CAIRO_FORMAT_ARGB32, bitmap.Width(), bitmap.Height(), bitmap.Pitch()));
}

inline CairoContext DrawOn(Bitmap& bitmap) {
  return CairoContext(cairo_create(SurfaceOf(bitmap).get()));
}

}  // namespace engine

/*
 * Builds a new frame of the scene at the requested size and captures it through the global
 * display; the window's variant then copies that capture into a black bitmap of the window's
 * shape.
 */
#include "engine/render/screenshot.h"

#include "engine/base/global.h"
#include "engine/render/display.h"
#include "engine/render/scene_frame.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// The bars on either side of the view, as the window shows them.
constexpr uint32_t kOpaqueBlack = 0xFF000000;

}  // namespace

Bitmap Screenshot(int width) {
  const Vec2 pixels(width, std::round(width * Screen::kHeight / Screen::kWidth));
  return Global<Display>().Capture(BuildFrame(pixels));
}

Bitmap WindowScreenshot(int width) {
  const Vec2 window = Screen::WindowSize();
  const Vec2 area(width, std::max(1.f, std::round(width * window.y / window.x)));
  const Box place = Screen::Letterbox(area);
  const Bitmap view = Global<Display>().Capture(BuildFrame(place.Size()));
  Bitmap shot(static_cast<int>(area.x), static_cast<int>(area.y));
  std::fill_n(shot.Pixels(), static_cast<size_t>(shot.Width()) * shot.Height(), kOpaqueBlack);
  // For a shot of 960 by 540 the view is 304 wide, so its rows start at column 328.
  const int left = static_cast<int>(place.min.x), top = static_cast<int>(place.min.y);
  // Copied row by row, as a row of the shot can be longer than one of the view.
  for (int y = 0; y < view.Height(); ++y)
    std::copy_n(view.Pixels() + static_cast<size_t>(y) * view.Width(), view.Width(),
                shot.Pixels() + static_cast<size_t>(y + top) * shot.Width() + left);
  return shot;
}

}  // namespace engine

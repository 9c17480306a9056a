#include "engine/render/screenshot.h"

#include "engine/base/global.h"
#include "engine/render/display.h"
#include "engine/render/scene_frame.h"
#include "engine/render/screen.h"

namespace engine {

Bitmap Screenshot(int width) {
  const Vec2 pixels(width, std::round(width * Screen::kHeight / Screen::kWidth));
  return Global<Display>().Capture(BuildFrame(pixels));
}

}  // namespace engine

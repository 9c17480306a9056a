/*
 * Fits the fixed view into an area of any shape, and applies that fit to the stored window size to
 * turn mouse positions into screen units.
 */
#include "engine/render/screen.h"

#include "engine/base/global.h"

namespace engine::Screen {
namespace {

struct State {
  Vec2 windowSize = kSize;
};

}  // namespace

Box Letterbox(Vec2 area) {
  const float scale = std::min(area.x / kWidth, area.y / kHeight);
  const Vec2 size{std::max(1.f, std::round(kWidth * scale)),
                  std::max(1.f, std::round(kHeight * scale))};
  // An area of 1080 by 1080 gives a view of 608 by 1080 with its corner at x = 236.
  const Vec2 corner{std::floor((area.x - size.x) / 2), std::floor((area.y - size.y) / 2)};
  return {corner, corner + size};
}

Vec2 WindowSize() { return Global<State>().windowSize; }
void SetWindowSize(Vec2 size) { Global<State>().windowSize = size; }

Vec2 FromWindow(Vec2 point) {
  const Box view = Letterbox(WindowSize());
  return {(point.x - view.min.x) / view.Width() * kWidth,
          (view.max.y - point.y) / view.Height() * kHeight};
}

}  // namespace engine::Screen

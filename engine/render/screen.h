#pragma once

#include "engine/base/math.h"

// The 9:16 view. Screen points count from its bottom left corner, y up, in units that do not
// depend on the size of the window.
namespace engine::Screen {

inline constexpr float kWidth = 1080;
inline constexpr float kHeight = 1920;
inline constexpr Vec2 kSize{kWidth, kHeight};
inline constexpr Box kBox{{}, kSize};
// Screen units to a world unit while the camera is at rest.
inline constexpr float kUnitsPerWorldUnit = 192;

// Where the view lies in an area of this size: centred, as large as fits, on whole pixels.
Box Letterbox(Vec2 area);

// In the units of mouse events. Without a window it is the size of the view.
Vec2 WindowSize();
void SetWindowSize(Vec2 size);
// From the position of a mouse event, which counts from the window's top left corner.
Vec2 FromWindow(Vec2 point);

}  // namespace engine::Screen

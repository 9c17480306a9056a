#pragma once

#include "engine/render/camera.h"
#include "engine/tween/tweening.h"
#include "game/libs/prelude.h"

namespace engine {
class Canvas;
class Image;
class Rect;
class ScrollView;
}  // namespace engine

// Where UI rects are, and whether they can be seen.
namespace pondero {

Vec2 ScreenToCanvasPoint(Rect& canvas, Vec2 screenPoint, bool isScreenSpace = false);
// Moves a rect's anchored position through the points. The tween belongs to `maker`.
Tween DOAnchorPath(TweenMaker& maker, Ref<Rect> target, List<Vec3> points, float duration,
                   PathType pathType = PathType::Linear);
// Gives the image's rect the pivot of its picture.
void SetPivotFromSprite(Image& image);

// Scrolls until `target` is where the content begins. Only ScrollTo may go beyond the content's
// ends.
void ScrollTo(ScrollView& view, const Ref<Rect>& target);
void ScrollHorizontallyTo(ScrollView& view, const Ref<Rect>& target, float offset = 0);
void ScrollVerticallyTo(ScrollView& view, const Ref<Rect>& target, float offset = 0);

int CountCornersVisibleFrom(const Rect& rect, const Camera& camera, Box screenRect = Screen::kBox);
bool IsFullyVisibleFrom(const Rect& rect, const Camera& camera, Box screenRect = Screen::kBox);
bool IsVisibleFrom(const Rect& rect, const Camera& camera);
Box ToBounds(const Rect& rect);
// With y counted down from the top of the screen.
Box ToScreenSpaceRect(const Rect& rect);

// How much of the window an on-screen keyboard covers, in pixels of the window and, with a canvas,
// in the canvas's units. A PC shows no keyboard on the screen, so both are 0 here.
float GetRawVirtualKeyboardHeight(bool includeInput = false);
float GetVirtualKeyboardHeight(const Canvas& canvas, bool includeInput = false);

}  // namespace pondero

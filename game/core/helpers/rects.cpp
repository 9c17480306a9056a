/*
 * Converts, measures and scrolls UI rects. The scrolling functions get their position from
 * Showing, and the one-axis pair goes through ScrollAlong, which also clamps. The visibility tests
 * rest on one count of corners, and the keyboard height is turned from window pixels into canvas
 * units.
 */
#include "game/core/helpers/rects.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"

namespace pondero {
namespace {

// The content's anchored position that shows `target`.
Vec2 Showing(ScrollView& view, const Rect& target) {
  // Layout is brought up to date before positions are read, and movement is stopped so that it
  // does not carry the content off its new place. Both points are compared in the view's own
  // space: content at 100 and target at -200 give 300.
  UpdateUi();
  view.StopMovement();
  return view.ToLocal(view.content->Position()) - view.ToLocal(target.Position());
}

void ScrollAlong(Axis axis, ScrollView& view, const Ref<Rect>& target, float offset) {
  if (!target) return;
  // Must come before the current position is read, as Showing updates the layout and stops
  // movement.
  const Vec2 wanted = Showing(view, *target);
  const Vec2 now = view.content->AnchoredPosition();
  view.content->SetAnchoredPosition(axis == Axis::Horizontal ? Vec2(wanted.x + offset, now.y)
                                                             : Vec2(now.x, wanted.y + offset));
  // The offset may push the content past its ends; clamping the normalized position to 0..1 brings
  // it back.
  view.SetNormalizedPosition(Clamp01(view.NormalizedPosition()));
}

}  // namespace

Vec2 ScreenToCanvasPoint(Rect& canvas, Vec2 screenPoint, bool isScreenSpace) {
  // In screen space the canvas origin is the middle of the screen, so the centre point becomes (0,
  // 0).
  return isScreenSpace ? screenPoint - Screen::kBox.Center() : canvas.FromScreen(screenPoint);
}

Tween DOAnchorPath(TweenMaker& maker, Ref<Rect> target, List<Vec3> points, float duration,
                   PathType pathType) {
  // An anchored position has no depth, so z is dropped to keep the path flat. The list is a copy,
  // and the caller's points stay unchanged.
  for (Vec3& point : points) point.z = 0;
  auto position = PropertyOf<Vec2>([target] { return target->AnchoredPosition(); },
                                   [target](Vec2 value) { target->SetAnchoredPosition(value); });
  return maker.AnimatePath(target, std::move(position), std::move(points), duration, pathType);
}

void SetPivotFromSprite(Image& image) {
  const Box ink = image.image.Bounds();
  if (ink.IsEmpty()) return;
  // Puts the pivot on the sprite's own origin, as a fraction of its bounds. Bounds from -20 to 60
  // in x give 20 / 80 = 0.25. Empty bounds return above, which avoids dividing by zero.
  image.GetRect()->SetPivot({-ink.min.x / ink.Width(), -ink.min.y / ink.Height()});
}

void ScrollTo(ScrollView& view, const Ref<Rect>& target) {
  if (target) view.content->SetAnchoredPosition(Showing(view, *target));
}

void ScrollHorizontallyTo(ScrollView& view, const Ref<Rect>& target, float offset) {
  ScrollAlong(Axis::Horizontal, view, target, offset);
}

void ScrollVerticallyTo(ScrollView& view, const Ref<Rect>& target, float offset) {
  ScrollAlong(Axis::Vertical, view, target, offset);
}

int CountCornersVisibleFrom(const Rect& rect, const Camera& camera, Box screenRect) {
  const auto [min, max] = rect.LocalBox();
  int count = 0;
  for (Vec2 corner : {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}) {
    const Vec2 point = camera.WorldToScreen(rect.ToWorld(corner));
    // The added comparisons leave out the right and top edges, so a corner lying exactly on them
    // is not counted.
    count += screenRect.Contains(point) && point.x < screenRect.max.x && point.y < screenRect.max.y;
  }
  return count;
}

bool IsFullyVisibleFrom(const Rect& rect, const Camera& camera, Box screenRect) {
  return CountCornersVisibleFrom(rect, camera, screenRect) == 4;
}

bool IsVisibleFrom(const Rect& rect, const Camera& camera) {
  return CountCornersVisibleFrom(rect, camera) > 0;
}

Box ToBounds(const Rect& rect) { return rect.WorldBox(); }

Box ToScreenSpaceRect(const Rect& rect) {
  const Box box = Camera::Main()->WorldToScreen().Bounds(rect.WorldBox());
  // Mirrors y over the screen height, and swaps the two ends so that min stays below max: at a
  // height of 1000, 100..300 becomes 700..900.
  return {{box.min.x, Screen::kHeight - box.max.y}, {box.max.x, Screen::kHeight - box.min.y}};
}

// The height is 0 whatever the argument, so GetVirtualKeyboardHeight gives 0 as well.
float GetRawVirtualKeyboardHeight(bool /*includeInput*/) { return 0; }

float GetVirtualKeyboardHeight(const Canvas& canvas, bool includeInput) {
  // Pixels of the window to a unit of the canvas, as the view is letterboxed into the window.
  const float height = Rect::Of(canvas.GetObject())->LocalBox().Height();
  const float scale = Screen::Letterbox(Screen::WindowSize()).Height() / height;
  // Dividing by the scale turns pixels into canvas units: at 0.5 pixels to a unit, 300 pixels
  // would be 600 units. A view without height has a scale of 0 and skips the division.
  return scale > 0 ? GetRawVirtualKeyboardHeight(includeInput) / scale : 0;
}

}  // namespace pondero

/*
 * Measures item, content and viewport in the viewport's own space, and turns the distances into
 * the normalised position that shows the item.
 */
#include "game/core/helpers/scroll_rect_extensions.h"

#include "engine/ui/canvas.h"

namespace pondero::ScrollRectExtensions {

Edges VerticalEdges(const Ref<Rect>& rect, const Ref<Object>& space) {
  const Box box = rect->BoxIn(space);
  return {box.max.y, box.min.y};
}

float ScrollPositionToShow(float contentHeight, float viewportHeight, float itemTop,
                           float itemBottom, float current) {
  const float range = contentHeight - viewportHeight;
  // Content that fits has nothing to scroll, and the division below needs a range above zero.
  if (range <= 0) return current;
  const float scrolled = range * (1 - current);
  if (itemTop >= scrolled - ScrollTolerance &&
      itemBottom <= scrolled + viewportHeight + ScrollTolerance)
    return current;
  const bool alignTop = itemTop < scrolled || itemBottom - itemTop > viewportHeight;
  // Content 1000, viewport 400, item 500 to 600, current 1: the bottom is aligned at 200, which
  // gives 1 - 200 / 600, about 0.67.
  return 1 - Clamp(alignTop ? itemTop : itemBottom - viewportHeight, 0, range) / range;
}

void ScrollIntoView(const Ref<ScrollView>& view, const Ref<Rect>& item) {
  UpdateUi();
  const Ref<Rect> space = view->Viewport();
  const Edges content = VerticalEdges(view->content, space);
  const Edges wanted = VerticalEdges(item, space);
  // Leftover movement would carry the view off the new position.
  view->StopMovement();
  view->SetNormalizedPosition(
      ScrollPositionToShow(content.top - content.bottom, space->Height(), content.top - wanted.top,
                           content.top - wanted.bottom, view->NormalizedPosition()));
}

}  // namespace pondero::ScrollRectExtensions

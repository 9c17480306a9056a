#pragma once

#include "engine/ui/scroll_view.h"
#include "game/libs/prelude.h"

namespace pondero::ScrollRectExtensions {

inline constexpr float ScrollTolerance = 0.5f;

struct Edges {
  float top = 0, bottom = 0;
};
Edges VerticalEdges(const Ref<Rect>& rect, const Ref<Object>& space);

// The normalised position (1 is the top) nearest to `current` that shows the item, whose edges are
// distances down from the top of the content.
float ScrollPositionToShow(float contentHeight, float viewportHeight, float itemTop,
                           float itemBottom, float current);

// Scrolls a vertical view just far enough to show the item.
void ScrollIntoView(const Ref<ScrollView>& view, const Ref<Rect>& item);

}  // namespace pondero::ScrollRectExtensions

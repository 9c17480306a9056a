/*
 * Pure arithmetic that maps places to offsets along the scroll axis and back, with no state beyond
 * the sizes it is given.
 */
#include "game/core/ui/widgets/recycled_list_layout.h"

#include "engine/base/math.h"
#include "game/libs/prelude.h"

namespace pondero {

float RecycledListLayout::ContentSize() const {
  return (itemCount < 1 ? 0 : Stride() * itemCount - spacing) + paddingStart + paddingEnd;
}

std::pair<int, int> RecycledListLayout::VisibleRange(float offset, int buffer) const {
  if (itemCount < 1 || Stride() <= 0) return {0, -1};
  const float first = std::floor((offset - paddingStart) / Stride()) - buffer;
  const float last = std::ceil((offset + viewportSize - paddingStart) / Stride()) - 1 + buffer;
  return {Clamp(first, 0, itemCount - 1), Clamp(last, 0, itemCount - 1)};
}

float RecycledListLayout::CenteredOffsetAt(float place) const {
  return Clamp(PlaceStart(place) + (itemSize - viewportSize) / 2, 0,
               std::max(0.f, ContentSize() - viewportSize));
}

float RecycledListLayout::PinnedStartAt(float place, float offset) const {
  return Clamp(PlaceStart(place) - offset, 0, std::max(0.f, viewportSize - itemSize));
}

float RecycledListLayout::MovingPlace(int index, int fromPlace, float progress) {
  return Lerp<float>(fromPlace, index, progress);
}

float RecycledListLayout::PlaceDuringMove(int index, int movingIndex, int fromPlace,
                                          float movingPlace) {
  if (index == movingIndex) return movingPlace;
  // Indices are final ones. When 5 climbs to 2, row 3 starts at place 2, is at 2.5 when the mover
  // is at 2.5, and ends at 3.
  if (movingIndex < index && index <= fromPlace) return index - 1 + Clamp01(index - movingPlace);
  if (fromPlace <= index && index < movingIndex) return index + 1 - Clamp01(movingPlace - index);
  return index;
}

}  // namespace pondero

#pragma once

#include <utility>

namespace pondero {

// The arithmetic of a list of equal rows. A place is a row's position, fractional while it moves.
struct RecycledListLayout {
  int itemCount = 0;
  float itemSize = 0;
  float spacing = 0;
  float paddingStart = 0;
  float paddingEnd = 0;
  float viewportSize = 0;

  float ContentSize() const;
  float Stride() const { return itemSize + spacing; }
  float PlaceStart(float place) const { return paddingStart + Stride() * place; }
  float ItemStart(int index) const { return PlaceStart(index); }

  // The first and the last index; (0, -1) for none.
  std::pair<int, int> VisibleRange(float offset, int buffer) const;
  float CenteredOffsetAt(float place) const;
  float CenteredOffset(int index) const { return CenteredOffsetAt(index); }
  // From the viewport's leading edge: where the row is, or at the edge that it has left by.
  float PinnedStartAt(float place, float offset) const;
  float PinnedStart(int index, float offset) const { return PinnedStartAt(index, offset); }

  static float MovingPlace(int index, int fromPlace, float progress);
  // The rows that the mover passes slide by one place as it reaches them.
  static float PlaceDuringMove(int index, int movingIndex, int fromPlace, float movingPlace);
};

}  // namespace pondero

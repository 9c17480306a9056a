/*
 * Works out the column count from the settings, derives the rows from it, and uses both to measure
 * the grid and to place each item, one axis at a time.
 */
#include "engine/ui/layout/grid.h"

namespace engine {

REGISTER_COMPONENT(Grid);

int Grid::ColumnCount(int itemCount) const {
  if (columns > 0) return columns;
  if (rows > 0) return std::max(CeilDivide(itemCount, rows), 1);
  const float stride = cell.x + spacing.x;
  if (stride <= 0) return std::max(itemCount, 1);
  // Each column but the last brings a gap, hence the added spacing: width 430, cell 100 and gap 10
  // give 440 / 110 = 4. The small term keeps 3.9999 from becoming 3.
  return std::max(static_cast<int>((InnerBox().Width() + spacing.x) / stride + 1e-3f), 1);
}

float Grid::PreferredSize(Axis axis) {
  const int count = Items().Count();
  const int columnCount = ColumnCount(count);
  const int cells =
      axis == Axis::Horizontal ? std::min(count, columnCount) : CeilDivide(count, columnCount);
  return SpanOf(axis, cells, Along(axis, CellSize(count, columnCount))) +
         Along(axis, padding.Total());
}

void Grid::Arrange(Axis axis) {
  const List<Ref<Rect>> items = Items();
  const int count = items.Count();
  const int columnCount = ColumnCount(count);
  const int rowCount = CeilDivide(count, columnCount);
  const float length = Along(axis, CellSize(count, columnCount));
  const bool byRows = startAxis == Axis::Horizontal;

  for (int i = 0; i < count; ++i) {
    const int row = byRows ? i / columnCount : i % rowCount;
    const int column = byRows ? i % columnCount : i / rowCount;
    // With 7 items in 3 columns, row 2 holds 7 - 6 = 1 item, which is aligned as a block of one.
    const int widest = std::min(columnCount, AlignsEachRow() ? count - row * columnCount : count);
    const int cells = axis == Axis::Horizontal ? widest : rowCount;
    int place = axis == Axis::Horizontal ? column : row;
    // Places count from the left or bottom, so starting at the top puts row 0 of 3 at place 2.
    if (Along(axis, startCorner) > 0.5f) place = cells - 1 - place;
    const float start = AlignedStart(axis, SpanOf(axis, cells, length));
    items[i]->Place(axis, start + place * (length + Along(axis, spacing)), length);
  }
}

}  // namespace engine

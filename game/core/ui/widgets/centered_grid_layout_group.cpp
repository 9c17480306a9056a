/*
 * Chooses a column count that keeps the rows nearly even, then a square cell side from the room
 * available. When the grid is not responsive, the plain column count and cell are used.
 */
#include "game/core/ui/widgets/centered_grid_layout_group.h"

namespace pondero {

REGISTER_COMPONENT(CenteredGridLayoutGroup);

int CenteredGridLayoutGroup::CalculateBalancedColumnCount(int itemCount) const {
  const int count = std::max(itemCount, 1);
  const bool splitsEarly = minItemCountForBalancedRows >= 1 && count >= minItemCountForBalancedRows;
  // With the defaults, 7 items need 2 rows and so get 4 columns. 5 items would fit in one row but
  // split early into 2 rows, which gives 3 columns.
  const int rowCount = std::max(CeilDivide(count, std::max(maxColumns, 1)), splitsEarly ? 2 : 1);
  return CeilDivide(count, rowCount);
}

int CenteredGridLayoutGroup::ColumnCount(int itemCount) const {
  return IsResponsive() ? CalculateBalancedColumnCount(itemCount) : Grid::ColumnCount(itemCount);
}

Vec2 CenteredGridLayoutGroup::CellSize(int itemCount, int columnCount) const {
  if (!IsResponsive() || itemCount < 1) return cell;
  const auto roomFor = [&](Axis axis, int cells) {
    return (std::max(Along(axis, InnerBox().Size()), 0.f) - SpanOf(axis, cells, 0)) / cells;
  };
  const auto shorterSide = [](Vec2 size) { return std::max(std::min(size.x, size.y), 0.f); };
  const float height = fitAvailableHeight
                           ? roomFor(Axis::Vertical, CeilDivide(itemCount, columnCount))
                           : maxCellSize.y;
  const float fit =
      std::min({roomFor(Axis::Horizontal, columnCount), height, shorterSide(maxCellSize)});
  // The minimum beats the room: if 60 units are left per cell and the minimum is 100, the side is
  // 100 and the cells may overflow.
  const float side = std::max(fit, shorterSide(minCellSize));
  return {side, side};
}

}  // namespace pondero

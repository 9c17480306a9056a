#pragma once

#include "engine/ui/layout/grid.h"
#include "game/libs/prelude.h"

namespace pondero {

// A grid of square cells that grow to the room there is, in balanced rows that are each aligned by
// themselves: seven items stand as four over three.
class CenteredGridLayoutGroup final : public Grid {
 public:
  bool useResponsiveCellSize = true;
  int maxColumns = 5;
  // From this many items on there are two rows, even if one would do; 0 never splits early.
  int minItemCountForBalancedRows = 5;
  Vec2 minCellSize{100, 100};
  Vec2 maxCellSize{175, 175};
  bool fitAvailableHeight = true;
  FIELDS(Grid, useResponsiveCellSize, maxColumns, minItemCountForBalancedRows, minCellSize,
         maxCellSize, fitAvailableHeight)

  int CalculateBalancedColumnCount(int itemCount) const;

 protected:
  int ColumnCount(int itemCount) const override;
  Vec2 CellSize(int itemCount, int columnCount) const override;
  bool AlignsEachRow() const override { return startAxis == Axis::Horizontal; }

 private:
  bool IsResponsive() const { return useResponsiveCellSize && startAxis == Axis::Horizontal; }
};

}  // namespace pondero

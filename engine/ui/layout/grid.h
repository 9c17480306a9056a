#pragma once

#include "engine/ui/layout/layout.h"

namespace engine {

// Puts the children into cells of one size.
class Grid : public LayoutGroup {
 public:
  Vec2 cell{100, 100};
  // With neither set, as many columns as fit.
  int columns = 0;
  int rows = 0;
  Axis startAxis = Axis::Horizontal;
  Spot startCorner{{0, 1}};
  FIELDS(LayoutGroup, cell, columns, rows, startAxis, startCorner)

  float PreferredSize(Axis axis) override;
  void Arrange(Axis axis) override;

 protected:
  virtual int ColumnCount(int itemCount) const;
  virtual Vec2 CellSize(int /*itemCount*/, int /*columnCount*/) const { return cell; }
  // Whether a short last row is aligned by itself, or keeps to the columns.
  virtual bool AlignsEachRow() const { return false; }

  static int CeilDivide(int count, int by) { return (count + by - 1) / by; }
};

}  // namespace engine

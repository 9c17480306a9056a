/*
 * Moves a dragged snail from cell to cell of a grid and keeps a record of where it has been.
 * Trigger events propose a cell, IsValidMove filters them, and MoveSnailTo carries out the step
 * and decides between a mistake, a win and going on. One class serves three stages, which differ
 * in their field values.
 */
#include "levels/kit/stage.h"

namespace pondero {

// The snail must slide over every free square once, and never over its own trail.
class Level32StageBase : public Stage {
  static constexpr int kGridSize = 6;

  Ref<Dragger> snail;
  List<int> blockCellIndexes;
  Color highlightColor, blockColor;
  float colorChangeDuration = 0.15f;
  FIELDS(Stage, snail, blockCellIndexes, highlightColor, blockColor, colorChangeDuration)

  List<Ref<TriggerEmitter>> gridTriggerEmitters;
  int _snailIndex = 0;
  List<int> _visitedCells;

  void Prepare() override {
    // The order found here becomes the cell index, so the squares must come row by row, six to a
    // row.
    for (auto cell : GetAllInChildren<TriggerEmitter>(Inactive::Include)) {
      if (cell->Name().starts_with("32_square")) gridTriggerEmitters.push_back(cell);
    }
    for (const int i : blockCellIndexes) gridTriggerEmitters[i]->Get<Sprite>()->color = blockColor;
  }

  void Setup() override {
    for (int i = 0; i < gridTriggerEmitters.Count(); ++i) {
      On(gridTriggerEmitters[i]->onTriggerEnter2D, [this, i](Ref<Collider> other) {
        if (other->GetObject() == snail->GetObject() && snail->IsDragging() && IsValidMove(i))
          MoveSnailTo(i);
      });
    }
    // Counts the starting square as visited, so cell 0 must not be blocked.
    MoveSnailTo(0);
    snail->Activate();
  }

  bool IsValidMove(int i) const {
    const int rows = std::abs(i / kGridSize - _snailIndex / kGridSize);
    const int columns = std::abs(i % kGridSize - _snailIndex % kGridSize);
    // Compares rows and columns, not bare indexes: from 5 to 6 is 1 row plus 5 columns, so the end
    // of a row does not join the next. From 0 to 6 is 1 plus 0, a valid step.
    return rows + columns == 1 && !blockCellIndexes.Contains(i);
  }

  void MoveSnailTo(int i) {
    snail->SetParent(gridTriggerEmitters[i]);
    snail->SetLocalPosition({});
    Tint(gridTriggerEmitters[i]->Get<Sprite>(), highlightColor, colorChangeDuration);
    _snailIndex = i;
    if (_visitedCells.Contains(i)) {
      snail->Deactivate();
      Mistake(1);
      return;
    }
    _visitedCells.push_back(i);
    if (_visitedCells.Count() == gridTriggerEmitters.Count() - blockCellIndexes.Count()) Complete();
  }
};

REGISTER_COMPONENT_AS(Level32StageBase, Level32Stage1);
REGISTER_COMPONENT_AS(Level32StageBase, Level32Stage2);
REGISTER_COMPONENT_AS(Level32StageBase, Level32Stage3);

}  // namespace pondero

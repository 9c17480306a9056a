#pragma once

#include <vector>

#include "levels/kit/stage.h"

namespace pondero {

// Poles dragged onto a grid. A pole that sees one of the other kind along its row or column
// lights its cell and the four straight lines from it up to the first block; two of one kind in
// sight of each other short out. Every free cell lit solves the board; running out of poles
// before that fails it. The stages differ by their board alone.
class Level70Stage1 : public Stage {
 public:
  enum class PoleType { None = 0, Positive = 1, Negative = 2 };
  struct GridPos {
    int x = 0, y = 0;
  };

  struct Cell {
    bool IsObstacle = false;
    PoleType PlacedPole = PoleType::None;
    bool IsElectrified = false;
    GridPos Coords;
    Ref<Collider> CellCollider;  // none for a block
    Ref<Sprite> CellSpriteRenderer;
  };

  // Indexed [x][y]; true marks a block.
  using Board = std::vector<std::vector<bool>>;

  virtual int GridWidth() const { return 4; }
  virtual int GridHeight() const { return 4; }
  virtual Board ObstaclePositions() const {
    return BoardOf(4, 4, {{0, 1}, {0, 2}, {3, 1}, {3, 2}});
  }
  virtual int TotalTargetCells() const { return 12; }

  List<Ref<Collider>> _cellColliders;
  List<Ref<Dragger>> _poleDragger;
  Color _targetColor{1, 1, 1, 1}, _electrifiedColor{0.66f, 0.83f, 0.88f, 1};
  Picture _obstacleSprite;  // a block of stone, drawn over its square
  Sound placePoleSFX;
  FIELDS(Stage, _cellColliders, _poleDragger, _targetColor, _electrifiedColor, _obstacleSprite,
         placePoleSFX)

  const Cell& CellAt(int x, int y) const { return _grid[x][y]; }

 protected:
  static Board BoardOf(int width, int height, std::initializer_list<GridPos> obstacles);

  void Prepare() override { InitializeGrid(); }
  void Setup() override { InitializePoleDraggers(); }

 private:
  void InitializeGrid();
  void InitializePoleDraggers();
  void TryPlacePole(const Ref<Dragger>& poleDragger);
  bool IsThereSamePoleProblem(const Cell& cell, bool& isOppositePoleExist) const;
  void UpdateElectrification();
  std::vector<Cell*> ElectrifyDirection(PoleType sourcePoleType, int startX, int startY, int dirX,
                                        int dirY);
  void CheckWinLossCondition();

  std::vector<GridPos> _placedPolesList;
  std::vector<std::vector<Cell>> _grid;
};

class Level70Stage2 : public Level70Stage1 {
 public:
  int GridWidth() const override { return 5; }
  int GridHeight() const override { return 5; }
  Board ObstaclePositions() const override {
    return BoardOf(5, 5, {{1, 1}, {1, 2}, {1, 4}, {3, 2}, {3, 4}, {4, 2}, {4, 4}});
  }
  int TotalTargetCells() const override { return 18; }
};

class Level70Stage3 : public Level70Stage1 {
 public:
  int GridWidth() const override { return 6; }
  int GridHeight() const override { return 6; }
  Board ObstaclePositions() const override {
    return BoardOf(6, 6, {{2, 2}, {2, 4}, {3, 2}, {3, 4}, {5, 2}, {5, 4}});
  }
  int TotalTargetCells() const override { return 30; }
};

class Level70Stage4 : public Level70Stage1 {
 public:
  int GridWidth() const override { return 6; }
  int GridHeight() const override { return 6; }
  Board ObstaclePositions() const override {
    return BoardOf(6, 6, {{1, 1}, {1, 5}, {3, 1}, {3, 5}, {5, 1}, {5, 5}});
  }
  int TotalTargetCells() const override { return 30; }
};

class Level70Stage5 : public Level70Stage1 {
 public:
  int GridWidth() const override { return 6; }
  int GridHeight() const override { return 6; }
  Board ObstaclePositions() const override {
    return BoardOf(6, 6, {{1, 1}, {1, 2}, {1, 3}, {1, 4}});
  }
  int TotalTargetCells() const override { return 32; }
};

}  // namespace pondero

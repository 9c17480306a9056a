/*
 * Builds the board of cells from each stage's size and block list, then handles every pole drop
 * from placing to verdict. A drop on a free cell records the pole, looks along its row and column
 * for other poles, and either ends in a mistake, relights the board or goes straight to the win
 * and loss test. The grid and the list of placed poles are the shared state: cells hold the pole
 * and the light, the list gives the order of placing and the number of poles used.
 */
#include "levels/070/pole_grid_stage.h"

#include "levels/kit/gags.h"

namespace pondero {

REGISTER_COMPONENT(Level70Stage1);
REGISTER_COMPONENT(Level70Stage2);
REGISTER_COMPONENT(Level70Stage3);
REGISTER_COMPONENT(Level70Stage4);
REGISTER_COMPONENT(Level70Stage5);

Level70Stage1::Board Level70Stage1::BoardOf(int width, int height,
                                            std::initializer_list<GridPos> obstacles) {
  Board board(width, std::vector<bool>(height, false));
  for (const GridPos at : obstacles) board[at.x][at.y] = true;
  return board;
}

void Level70Stage1::InitializeGrid() {
  _placedPolesList.clear();
  const int width = GridWidth(), height = GridHeight();
  const Board obstacles = ObstaclePositions();
  _grid.assign(width, std::vector<Cell>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The collider list runs row by row from y = 0, one entry per cell, blocks included: at
      // width 4, cell (1,2) takes entry 1 + 4 * 2 = 9.
      const int index = x + width * y;
      const Ref<Collider> collider = _cellColliders[index];
      Cell& cell = _grid[x][y];
      cell.IsObstacle = obstacles[x][y];
      cell.Coords = {x, y};
      if (!cell.IsObstacle) cell.CellCollider = collider;
      cell.CellSpriteRenderer = collider->Get<Sprite>();
      if (cell.IsObstacle) cell.CellSpriteRenderer->image = _obstacleSprite;
      Log::Debug("Cell at ({},{}) is {} collider index {}", x, y,
                 cell.IsObstacle ? "obstacle" : "target", index);
    }
  }
}

void Level70Stage1::InitializePoleDraggers() {
  for (const auto& pole : _poleDragger) {
    On(pole->onDragEnded, [this, pole] { TryPlacePole(pole); });
    // Let go on a block, on a pole, or off the board, it wags on its way back to the tray.
    RefuseWhenDroppedInVain(*this, pole);
  }
}

void Level70Stage1::TryPlacePole(const Ref<Dragger>& poleDragger) {
  const Vec2 at = poleDragger->Position();
  Cell* found = nullptr;
  for (int y = 0; y < GridHeight(); ++y) {
    for (int x = 0; x < GridWidth(); ++x) {
      Cell& cell = _grid[x][y];
      // Blocks are skipped before the overlap test because they hold no collider.
      if (cell.IsObstacle || cell.PlacedPole != PoleType::None) continue;
      if (!cell.CellCollider->OverlapPoint(at)) continue;
      found = &cell;
      break;
    }
  }
  if (!found) return;

  poleDragger->CancelResetPositionAnimation(false);
  poleDragger->Deactivate();
  poleDragger->SetPosition(found->CellCollider->Position());
  Play(placePoleSFX);
  found->PlacedPole = poleDragger->HasTag("CustomTag1") ? PoleType::Positive : PoleType::Negative;
  _placedPolesList.push_back(found->Coords);

  bool isOppositePoleExist = false;
  // The pole must already be in its cell and in the list here, as the check reads both. A like
  // pole in sight decides it, even when an opposite one is seen too.
  if (IsThereSamePoleProblem(*found, isOppositePoleExist)) {
    Mistake(1);
    return;
  }
  if (isOppositePoleExist) {
    UpdateElectrification();
  } else {
    // Neither kind is in sight, so no line between other poles was cut and the light stands as it
    // was; this may still have been the last pole.
    CheckWinLossCondition();
  }
}

bool Level70Stage1::IsThereSamePoleProblem(const Cell& cell, bool& isOppositePoleExist) const {
  isOppositePoleExist = false;
  if (_placedPolesList.size() < 2) return false;
  bool same = false;
  constexpr GridPos kLooks[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (const GridPos step : kLooks) {
    int x = cell.Coords.x + step.x, y = cell.Coords.y + step.y;
    for (; x >= 0 && x < GridWidth() && y >= 0 && y < GridHeight(); x += step.x, y += step.y) {
      const PoleType seen = _grid[x][y].PlacedPole;
      // A block never holds a pole, so the look passes over it as over an empty cell, though light
      // stops there.
      if (seen == PoleType::None) continue;
      (seen == cell.PlacedPole ? same : isOppositePoleExist) = true;
      break;
    }
  }
  return same;
}

void Level70Stage1::UpdateElectrification() {
  if (_placedPolesList.size() < 2) return;
  for (auto& column : _grid) {
    for (Cell& cell : column) {
      // Cells with a pole keep their light; the rest go dark and are lit afresh from the whole
      // list.
      if (cell.IsObstacle || cell.PlacedPole != PoleType::None) continue;
      cell.IsElectrified = false;
      cell.CellSpriteRenderer->color = _targetColor;
    }
  }
  std::vector<Cell*> lit;
  for (const GridPos at : _placedPolesList) {
    bool isOppositePoleExist = false;
    IsThereSamePoleProblem(_grid[at.x][at.y], isOppositePoleExist);
    if (!isOppositePoleExist) continue;
    constexpr GridPos kRays[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const GridPos ray : kRays) {
      const auto cells = ElectrifyDirection(PoleType::None, at.x, at.y, ray.x, ray.y);
      lit.insert(lit.end(), cells.begin(), cells.end());
    }
  }
  // Crossing rays list a cell more than once, which is harmless: the win test counts cells, not
  // entries.
  for (Cell* cell : lit) {
    cell->IsElectrified = true;
    cell->CellSpriteRenderer->color = _electrifiedColor;
  }
  CheckWinLossCondition();
}

std::vector<Level70Stage1::Cell*> Level70Stage1::ElectrifyDirection(PoleType, int startX,
                                                                    int startY, int dirX,
                                                                    int dirY) {
  // The pole's own cell comes first, so it is lit even when a block stands right beside it.
  std::vector<Cell*> cells{&_grid[startX][startY]};
  for (int x = startX + dirX, y = startY + dirY;
       x >= 0 && x < GridWidth() && y >= 0 && y < GridHeight() && !_grid[x][y].IsObstacle;
       x += dirX, y += dirY)
    cells.push_back(&_grid[x][y]);
  return cells;
}

void Level70Stage1::CheckWinLossCondition() {
  int electrified = 0;
  for (const auto& column : _grid)
    electrified += static_cast<int>(std::ranges::count_if(column, &Cell::IsElectrified));
  // Winning is tested first, so a last pole that lights the whole board still wins.
  if (TotalTargetCells() > 0 && electrified == TotalTargetCells()) {
    Complete(0);
  } else if (std::ssize(_placedPolesList) == _poleDragger.Count()) {
    Mistake(2);
  }
}

}  // namespace pondero

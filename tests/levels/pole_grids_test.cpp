#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "levels/070/pole_grid_stage.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using PoleGridsTest = EngineTest;
using Stage70 = Level70Stage1;

// A board and the poles on it, cell by cell, row by row: 0 empty, 1 positive, 2 negative.
struct Grid {
  int width, height;
  Stage70::Board blocks;
  std::vector<int> free;
  std::vector<int> poles = std::vector<int>(width * height, 0);

  bool Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  int& At(int x, int y) { return poles[x + width * y]; }
};

constexpr std::pair<int, int> kDirections[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

// Whether the poles stand without a short circuit and light every free square. A pole sees the
// nearest pole in each direction, past blocks and empty squares; its light stops at a block.
bool Solves(Grid& grid) {
  std::vector<bool> lit(grid.poles.size(), false);
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const int pole = grid.At(x, y);
      if (pole == 0) continue;
      bool partner = false;
      for (const auto [dx, dy] : kDirections) {
        int i = x + dx, j = y + dy;
        while (grid.Inside(i, j) && grid.At(i, j) == 0) i += dx, j += dy;
        if (!grid.Inside(i, j)) continue;
        if (grid.At(i, j) == pole) return false;
        partner = true;
      }
      if (!partner) continue;
      for (const auto [dx, dy] : kDirections)
        for (int i = x, j = y; grid.Inside(i, j) && !grid.blocks[i][j]; i += dx, j += dy)
          lit[i + grid.width * j] = true;
    }
  }
  return std::ranges::all_of(grid.free, [&](int cell) { return lit[cell]; });
}

// Whether `plus` positive and `minus` negative poles, placed on free squares from the `from`th
// on, light the board.
bool Solvable(Grid& grid, int plus, int minus, size_t from = 0) {
  if (plus == 0 && minus == 0) return Solves(grid);
  for (size_t i = from; i < grid.free.size(); ++i) {
    for (const int pole : {1, 2}) {
      int& left = pole == 1 ? plus : minus;
      if (left == 0) continue;
      --left;
      grid.poles[grid.free[i]] = pole;
      const bool solved = Solvable(grid, plus, minus, i + 1);
      grid.poles[grid.free[i]] = 0;
      ++left;
      if (solved) return true;
    }
  }
  return false;
}

// Each board can be lit with the poles that its stage gives, and with no fewer: so the last pole
// is never to spare, and running out means a wrong placing.
TEST_F(PoleGridsTest, EachBoardTakesExactlyItsPoles) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/070/scene.yaml"));
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(fmt::format("stage {}", number));
    const auto stage =
        level->Find(fmt::format("Stage{}", number))->Get<LevelStageBase>().As<Stage70>();
    ASSERT_TRUE(stage);
    Grid grid{stage->GridWidth(), stage->GridHeight(), stage->ObstaclePositions(), {}};
    for (int y = 0; y < grid.height; ++y)
      for (int x = 0; x < grid.width; ++x)
        if (!grid.blocks[x][y]) grid.free.push_back(x + grid.width * y);
    EXPECT_EQ(stage->_cellColliders.Count(), grid.width * grid.height);
    EXPECT_EQ(stage->TotalTargetCells(), std::ssize(grid.free));

    const int plus = static_cast<int>(std::ranges::count_if(
        stage->_poleDragger, [](const auto& pole) { return pole->HasTag("CustomTag1"); }));
    const int minus = stage->_poleDragger.Count() - plus;
    EXPECT_TRUE(Solvable(grid, plus, minus));
    for (int fewer = 2; fewer < plus + minus; ++fewer)
      for (int p = 0; p <= fewer; ++p)
        EXPECT_FALSE(Solvable(grid, p, fewer - p)) << p << " + and " << fewer - p << " -";
  }
}

}  // namespace
}  // namespace pondero

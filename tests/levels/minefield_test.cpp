#include "engine/base/data_node.h"
#include "engine/base/paths.h"
#include "game/libs/prelude.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// One stage's board as its scene gives it: each tile a bomb, a clue (-1 a hole) or neither.
struct Board {
  int width = 0, height = 0;
  std::vector<bool> bombs;
  std::vector<int> clues;

  int BombsAround(int tile, const std::vector<bool>& bombsHere) const {
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = tile % width + dx, y = tile / width + dy;
        if ((dx || dy) && x >= 0 && x < width && y >= 0 && y < height)
          count += bombsHere[y * width + x];
      }
    }
    return count;
  }

  bool Fits(const std::vector<bool>& bombsHere) const {
    for (int tile = 0; tile < std::ssize(clues); ++tile)
      if (clues[tile] > 0 && BombsAround(tile, bombsHere) != clues[tile]) return false;
    return true;
  }

  // Every placing of bombs on the covered tiles that agrees with all the clues.
  std::vector<std::vector<bool>> Solutions() const {
    std::vector<int> covered;
    for (int tile = 0; tile < std::ssize(clues); ++tile)
      if (clues[tile] == 0) covered.push_back(tile);
    std::vector<std::vector<bool>> found;
    for (uint32_t pick = 0; pick < (1u << covered.size()); ++pick) {
      std::vector<bool> bombsHere(clues.size());
      for (size_t i = 0; i < covered.size(); ++i) bombsHere[covered[i]] = pick >> i & 1;
      if (Fits(bombsHere)) found.push_back(bombsHere);
    }
    return found;
  }
};

Board ReadBoard(int stage) {
  const DataNode scene = LoadYaml(AssetPath("levels/053/scene.yaml"));
  const DataNode script =
      scene[fmt::format("/Stage{}", stage)][fmt::format("Level53Stage{}", stage)];
  Board board{script["gridWidth"].AsInt(), script["gridHeight"].AsInt()};
  for (const DataNode& tile : script["tileConfigurations"].Items()) {
    board.bombs.push_back(tile["hasBomb"] && tile["hasBomb"].AsBool());
    board.clues.push_back(tile["clueNumber"] ? tile["clueNumber"].AsInt() : 0);
  }
  return board;
}

using MinefieldTest = EngineTest;

// Each board's clues are true, and they leave the player one answer, found without guessing the
// number of bombs.
TEST_F(MinefieldTest, EveryBoardHasOneAnswerAndItIsTheBombsPlaced) {
  for (const int stage : {1, 2, 3}) {
    SCOPED_TRACE(fmt::format("stage {}", stage));
    const Board board = ReadBoard(stage);
    ASSERT_EQ(std::ssize(board.clues), board.width * board.height);
    for (int tile = 0; tile < std::ssize(board.clues); ++tile)
      if (board.bombs[tile]) EXPECT_EQ(board.clues[tile], 0) << "tile " << tile;
    EXPECT_TRUE(board.Fits(board.bombs));
    EXPECT_EQ(board.Solutions(), std::vector<std::vector<bool>>{board.bombs});
  }
}

}  // namespace
}  // namespace pondero

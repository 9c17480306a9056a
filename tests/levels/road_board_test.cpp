#include <set>

#include "engine/base/data_node.h"
#include "engine/base/paths.h"
#include "game/libs/prelude.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// The road stage finds each tile's square from its slot's place, cut to whole numbers, and the
// car drives on the world places of the tiles: so every slot must stand exactly on a square of
// the three by five board, one tile to a slot, and each tile listed once.
TEST(RoadBoardTest, FifteenSlotsOnWholeSquaresEachWithOneListedTile) {
  const DataNode stage = LoadYaml(AssetPath("levels/125/scene.yaml"))["/Stage5"];
  const DataNode grid = stage["/container"]["/grid"];
  std::set<std::pair<int, int>> squares;
  std::set<std::string> tiles;
  for (const auto& [key, slot] : grid.Entries()) {
    if (!key.starts_with("/")) continue;
    const Vec2 at = slot["at"].AsVec2();
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_EQ(at.x, static_cast<float>(x)) << key;
    EXPECT_EQ(at.y, static_cast<float>(y)) << key;
    EXPECT_TRUE(x >= 0 && x < 3 && y >= 0 && y < 5) << key;
    EXPECT_TRUE(squares.emplace(x, y).second) << key << " shares its square";
    int count = 0;
    for (const auto& [name, tile] : slot.Entries()) {
      if (!name.starts_with("/")) continue;
      ++count;
      tiles.insert("container/grid" + key + name);
    }
    EXPECT_EQ(count, 1) << key;
  }
  EXPECT_EQ(squares.size(), 15u);

  std::set<std::string> listed;
  for (const DataNode& part : stage["Level125Stage5"]["_partInfos"].Items())
    EXPECT_TRUE(listed.insert(part["Dropper"].AsString()).second) << part["Dropper"].AsString();
  EXPECT_EQ(listed, tiles);
}

}  // namespace
}  // namespace pondero

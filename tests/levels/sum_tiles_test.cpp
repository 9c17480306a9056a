#include <gtest/gtest.h>

#include "engine/base/data_node.h"
#include "engine/base/paths.h"

namespace pondero {
namespace {

using engine::AssetPath;
using engine::DataNode;
using engine::LoadYaml;

// The boxes of level 76's last stage take one tile each, and the tiles must add up to 12. Counts
// every way of choosing as many tiles as there are boxes, so that a change to the tiles that opens
// a second answer, or leaves none, is caught here.
int CountSums(const std::vector<int>& tiles, size_t boxes, int target, size_t from = 0) {
  if (boxes == 0) return target == 0 ? 1 : 0;
  int ways = 0;
  for (size_t i = from; i < tiles.size(); ++i)
    ways += CountSums(tiles, boxes - 1, target - tiles[i], i + 1);
  return ways;
}

TEST(SumTilesTest, TheTilesMakeTwelveInExactlyOneWay) {
  const DataNode stage = LoadYaml(AssetPath("levels/076/scene.yaml"))["/Stage3"]["Level76Stage3"];
  std::vector<int> tiles;
  for (const DataNode& tile : stage["numberDraggerFeatures"].Items())
    tiles.push_back(tile["number"].AsInt());
  const size_t boxes = stage["emptyPlaceTEs"].Items().size();

  ASSERT_EQ(boxes, 3u);
  EXPECT_EQ(CountSums(tiles, boxes, 12), 1);
}

TEST(SumTilesTest, CountsChoicesAndNotOrders) {
  EXPECT_EQ(CountSums({1, 4, 7}, 3, 12), 1);
  EXPECT_EQ(CountSums({1, 2, 3, 4}, 2, 5), 2);
  EXPECT_EQ(CountSums({6, 6}, 3, 12), 0);
}

}  // namespace
}  // namespace pondero

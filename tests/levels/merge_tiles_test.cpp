#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/data_node.h"
#include "engine/base/paths.h"

namespace pondero {
namespace {

using engine::AssetPath;
using engine::DataNode;
using engine::LoadYaml;

// Level 83's last stage: two tiles of one number merge into one of the next, and a 5 wins.
// Whether a set of tiles can make a 5, merging equal ones only.
bool CanMakeFive(std::vector<int> tiles) {
  if (std::ranges::find(tiles, 5) != tiles.end()) return true;
  std::ranges::sort(tiles);
  for (size_t i = 0; i + 1 < tiles.size(); ++i) {
    if (tiles[i] != tiles[i + 1] || (i > 0 && tiles[i] == tiles[i - 1])) continue;
    std::vector<int> merged = tiles;
    merged[i] += 1;
    merged.erase(merged.begin() + static_cast<long>(i) + 1);
    if (CanMakeFive(merged)) return true;
  }
  return false;
}

TEST(MergeTilesTest, TheTilesMakeAFiveOnlyWhenEveryOneOfThemIsUsed) {
  const DataNode tiles = LoadYaml(AssetPath("levels/083/scene.yaml"))["/Stage3"]["/tiles"];
  std::vector<int> numbers;
  for (const auto& [key, tile] : tiles.Entries()) {
    if (!key.starts_with('/')) continue;
    const int number = std::stoi(tile["/n"]["WorldText"]["text"].AsString());
    EXPECT_LT(number, 5) << key;
    EXPECT_EQ(tile["tag"].AsString(), "CustomTag" + std::to_string(number)) << key;
    numbers.push_back(number);
  }
  ASSERT_EQ(numbers.size(), 5u);
  EXPECT_TRUE(CanMakeFive(numbers));
  // Leave any one tile out and there is no 5: none of them is a decoy.
  for (size_t i = 0; i < numbers.size(); ++i) {
    std::vector<int> fewer = numbers;
    fewer.erase(fewer.begin() + static_cast<long>(i));
    EXPECT_FALSE(CanMakeFive(fewer)) << "without tile " << i;
  }
}

TEST(MergeTilesTest, OnlyEqualTilesMerge) {
  EXPECT_TRUE(CanMakeFive({4, 4}));
  EXPECT_TRUE(CanMakeFive({1, 1, 2, 3, 4}));
  EXPECT_FALSE(CanMakeFive({2, 3}));
  EXPECT_FALSE(CanMakeFive({1, 2, 3, 4}));
  EXPECT_FALSE(CanMakeFive({3, 3, 3}));
}

}  // namespace
}  // namespace pondero

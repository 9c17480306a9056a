/*
 * Reads the torches, the arrows and the wanted order of level 85's first two stages from the scene
 * file, then tries the lighting orders by brute force. ReadBoard turns symbol pictures into torch
 * numbers, so that CountOrders works on plain numbers and can also be tried on small boards made
 * by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/data_node.h"
#include "engine/base/paths.h"

namespace pondero {
namespace {

using engine::AssetPath;
using engine::DataNode;
using engine::LoadYaml;

// Level 85's first two stages: wall torches marked with symbols, and a sign of arrows, each saying
// that one symbol's torch is lit before another's. The sign must allow one lighting order only,
// and that must be the order that the stage wants.
using Before = std::pair<int, int>;

// When `last` is given it holds the latest order that fitted, so it names the answer only if the
// count is 1; with a count of 0 it is left untouched.
int CountOrders(std::vector<int> torches, const std::vector<Before>& clues,
                std::vector<int>* last = nullptr) {
  // next_permutation reports the end when it wraps round to sorted order, so a start from any
  // other order would skip some.
  std::ranges::sort(torches);
  int orders = 0;
  do {
    const auto at = [&](int torch) { return std::ranges::find(torches, torch) - torches.begin(); };
    if (std::ranges::all_of(clues, [&](const Before& c) { return at(c.first) < at(c.second); })) {
      ++orders;
      if (last) *last = torches;
    }
  } while (std::ranges::next_permutation(torches).found);
  return orders;
}

struct Board {
  std::vector<int> torches, winIndexes;
  std::vector<Before> clues;
};

Board ReadBoard(const std::string& stage) {
  const DataNode root = LoadYaml(AssetPath("levels/085/scene.yaml"))[stage];
  Board board;
  std::map<std::string, int> torchBySymbol;
  for (const auto& [name, torch] : root["/torches"].Entries()) {
    // Drops the key's first character and reads the rest as the torch's number; stoi throws on a
    // key with no number there.
    const int number = std::stoi(name.substr(1));
    board.torches.push_back(number);
    torchBySymbol[torch["/icon"]["Sprite"]["image"].AsString()] = number;
  }
  for (const auto& [name, clue] : root["/sign"]["/clues"].Entries()) {
    const auto symbol = [&](const char* end) { return clue[end]["Sprite"]["image"].AsString(); };
    // Checked before the lookups below, where operator[] would enter an unknown symbol as torch 0.
    EXPECT_TRUE(torchBySymbol.contains(symbol("/from")) && torchBySymbol.contains(symbol("/to")))
        << stage << name;
    board.clues.emplace_back(torchBySymbol[symbol("/from")], torchBySymbol[symbol("/to")]);
  }
  for (const auto& n : root["Level85" + stage.substr(1)]["winIndexes"].Items())
    board.winIndexes.push_back(n.AsInt());
  return board;
}

TEST(TorchOrderTest, EachSignAllowsOneOrderAndItIsTheStagesOwn) {
  for (const std::string stage : {"/Stage1", "/Stage2"}) {
    const Board board = ReadBoard(stage);
    std::vector<int> order;
    EXPECT_EQ(CountOrders(board.torches, board.clues, &order), 1) << stage;
    EXPECT_EQ(order, board.winIndexes) << stage;
  }
}

// Three torches have 3! = 6 orders; "3 before 1" holds in half of them, and adding "1 before 2"
// leaves 3, 1, 2 alone. Two arrows that contradict each other leave none.
TEST(TorchOrderTest, CountsTheOrdersThatKeepEveryArrow) {
  EXPECT_EQ(CountOrders({1, 2, 3}, {}), 6);
  EXPECT_EQ(CountOrders({1, 2, 3}, {{3, 1}}), 3);
  EXPECT_EQ(CountOrders({1, 2, 3}, {{3, 1}, {1, 2}}), 1);
  EXPECT_EQ(CountOrders({1, 2}, {{1, 2}, {2, 1}}), 0);
}

}  // namespace
}  // namespace pondero

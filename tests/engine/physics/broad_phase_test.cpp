#include "engine/physics/broad_phase.h"

#include <gmock/gmock.h>

#include <random>

namespace engine {
namespace {

// Every pair, the slow way.
std::vector<Candidate> AllPairs(std::span<const Extent> extents, const LayerTouches& touches) {
  std::vector<Candidate> pairs;
  for (uint32_t i = 0; i < extents.size(); ++i) {
    for (uint32_t j = i + 1; j < extents.size(); ++j) {
      const Extent &a = extents[i], &b = extents[j];
      if (a.present && b.present && (touches[a.layer] >> b.layer & 1) && a.box.Overlaps(b.box))
        pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

// Boxes of every size, on edges of cells and off them, some of them points, some larger than the
// world, some out where floats grow coarse, on layers some of which ignore each other; in cells
// laid out as a grid, and as a hash when they lie far apart.
TEST(BroadPhaseTest, FindsWhatComparingEveryPairFinds) {
  struct Scene {
    const char* name;
    int count;
    float side;   // of the area
    float grain;  // that corners snap to, if any
    bool farOff;  // with some boxes out where floats grow coarse, which spreads the cells apart
  };
  const Scene scenes[] = {{"sparse", 200, 60, 0, true},
                          {"crowded", 300, 6, 0, false},
                          {"crowded, and far off", 300, 6, 0, true},
                          {"on cell edges", 300, 20, 1, false},
                          {"points on a grid", 200, 8, 2, false},
                          {"one crowd", 150, 0.5f, 0, false}};
  std::mt19937 random(3);
  const auto between = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  for (const Scene& scene : scenes) {
    // Layers 1 and 2 ignore each other, and 3 touches only itself.
    constexpr uint32_t kAll = ~(1u << 3);
    const LayerTouches touches{kAll, kAll & ~(1u << 2), kAll & ~(1u << 1), 1u << 3};
    std::vector<Extent> extents;
    for (int i = 0; i < scene.count; ++i) {
      const auto snap = [&](float v) {
        return scene.grain > 0 ? std::round(v / scene.grain) * scene.grain : v;
      };
      const Vec2 at{snap(between(-scene.side, scene.side)), snap(between(-scene.side, scene.side))};
      Vec2 size{snap(between(0, 3)), snap(between(0, 3))};
      const int kind = i % 23;
      if (kind == 0) size = {};
      if (kind == 1) size = {2e6f, 40};
      if (kind == 2) size = {1e38f, 1e38f};
      const Vec2 far = kind == 3 && scene.farOff ? Vec2{3e30f, -3e30f} : Vec2{};
      const auto layer = static_cast<uint8_t>(i % 4);
      extents.push_back({Box{at + far, at + far + size}, layer, i % 17 != 5});
    }
    BroadPhase broadPhase;
    std::vector<Candidate> pairs;
    for (int again = 0; again < 2; ++again) {  // and with the cells of the last time in place
      broadPhase.FindPairs(extents, touches, pairs);
      EXPECT_EQ(pairs, AllPairs(extents, touches)) << scene.name;
    }
    EXPECT_FALSE(pairs.empty()) << scene.name;
  }
}

TEST(BroadPhaseTest, FindsNothingInNothing) {
  BroadPhase broadPhase;
  std::vector<Candidate> pairs{{0, 1}};
  LayerTouches touches;
  touches.fill(~0u);
  broadPhase.FindPairs({}, touches, pairs);
  EXPECT_TRUE(pairs.empty());
  const Extent absent{Box{{0, 0}, {1, 1}}, 0, false};
  broadPhase.FindPairs(std::vector{absent, absent}, touches, pairs);
  EXPECT_TRUE(pairs.empty());
}

}  // namespace
}  // namespace engine

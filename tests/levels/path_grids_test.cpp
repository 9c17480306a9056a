#include "engine/base/paths.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "levels/065/path_stage.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using PathGridsTest = EngineTest;

// Counts the walks from the current square that visit every numbered square once, each step to a
// touching square one more or one less. Stops counting at two.
int CountWalks(Level65Stage& stage, const Ref<Level65SquareFeature>& at,
               std::set<Level65SquareFeature*>& visited, size_t numbered) {
  if (visited.size() == numbered) return 1;
  int walks = 0;
  for (const auto& next : stage.GetNeighbourSquares(at)) {
    if (next->NumberOnSquare == 0 || visited.contains(next.Peek())) continue;
    if (std::abs(next->NumberOnSquare - at->NumberOnSquare) != 1) continue;
    visited.insert(next.Peek());
    walks += CountWalks(stage, next, visited, numbered);
    visited.erase(next.Peek());
    if (walks > 1) break;
  }
  return walks;
}

// Every grid of the level can be walked, and in one way only, so that its hints tell the walk.
TEST_F(PathGridsTest, EachGridHasExactlyOneWalk) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/065/scene.yaml"));
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(fmt::format("stage {}", number));
    const auto stage =
        level->Find(fmt::format("Stage{}", number))->Get<LevelStageBase>().As<Level65Stage>();
    ASSERT_TRUE(stage);
    const size_t numbered = std::ranges::count_if(
        stage->squareFeatures, [](const auto& square) { return square->NumberOnSquare != 0; });
    std::set<Level65SquareFeature*> visited{stage->initialSquareFeature.Peek()};
    EXPECT_EQ(CountWalks(*stage, stage->initialSquareFeature, visited, numbered), 1);
  }
}

}  // namespace
}  // namespace pondero

#include "engine/base/paths.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "game/level/stage/level_stage_base.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// The top of the stage as it is drawn on the pad: above it, the paper hides what rises.
constexpr float kStageTop = 2.6f;
// The Z's rise and fade over this long, and start again.
constexpr double kSnorePeriod = 2.4;
constexpr double kLook = 0.05;

using SleeperTest = EngineTest;

// No play script can show this: the Z's are drawn by her, and only a look at them tells.
TEST_F(SleeperTest, HerZsStayInsideTheStageAsTheyRise) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/035/scene.yaml"));
  const auto stage = level->Find("Stage5")->Get<LevelStageBase>();
  stage->SetParent(CreateScene("alone"));
  stage->Show();
  const Ref<Renderer> sleeper = stage->GetObject()->Find("bird2")->Get<Renderer>();
  float highest = -kStageTop;
  for (double time = 0; time < kSnorePeriod; time += kLook) {
    Advance(kLook);
    highest = std::max(highest, sleeper->Bounds().max.y);
  }
  EXPECT_LT(highest, kStageTop);
}

}  // namespace
}  // namespace pondero

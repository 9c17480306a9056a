#include "engine/base/paths.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "game/level/stage/level_stage_base.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using GunfightTest = EngineTest;

// The man's shots come one after another even when one flies on and meets nothing at all: here the
// agent, whom every unstopped bullet would otherwise hit, is out of the way.
TEST_F(GunfightTest, AShotThatHitsNothingIsFollowedByTheNext) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/056/scene.yaml"));
  const auto stage = level->Find("Stage2")->Get<LevelStageBase>();
  stage->SetParent(CreateScene("alone"));
  stage->Show();
  stage->Activate();
  stage->GetObject()->Find("agent")->Get<Collider>()->SetEnabled(false);
  const Ref<Object> bullet = stage->GetObject()->Find("bullet");

  int shots = 0;
  bool flying = false;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Step();
    if (bullet->IsActiveSelf() && !flying) ++shots;
    flying = bullet->IsActiveSelf();
  }
  EXPECT_GE(shots, 2);
  EXPECT_EQ(stage->CurrentState(), StageState::Active);
}

}  // namespace
}  // namespace pondero

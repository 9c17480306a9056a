/*
 * Plays level 159's third stage on its own with the device turned to landscape before the stage is
 * even shown, and expects it to be completed once activated.
 */
#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "game/desktop/device/pc_motion_simulator.h"
#include "game/level/stage/level_stage_base.h"
#include "platform/system_features.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

struct OnPc : platform::ISystemFeatures {
  bool HasSystemFeature(std::string_view) override { return true; }
};

using TurnedPhoneTest = EngineTest;

// No play script can show this, because the mouse controls straighten the phone between stages.
TEST_F(TurnedPhoneTest, HatWaitsUntilItsStageIsPlayed) {
  Wire<platform::ISystemFeatures, OnPc>();
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/159/scene.yaml"));
  const auto stage = level->Find("Stage3")->Get<LevelStageBase>();
  stage->SetParent(CreateScene("alone"));
  PcMotionSimulator::Turn(DeviceOrientation::LandscapeLeft);

  // The stage stands shown but not activated for two seconds with the phone already turned. No
  // further turn follows Activate, so the win must come from the tilt that the stage finds.
  stage->Show();
  Advance(2);
  stage->Activate();
  Advance(2);

  EXPECT_EQ(stage->CurrentState(), StageState::Completed);
}

}  // namespace
}  // namespace pondero

#include "engine/base/paths.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "game/core/ui/ui_host.h"
#include "game/level/stage/level_stage_base.h"
#include "game/level/tools/toucher.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using LoadedDiceTest = EngineTest;

// Level 83's dice: after a wrong roll the picked button turns red, and a second later it is white
// again and the roll comes back. A player who clears the pick within that second leaves no number
// picked for the reset to find: the red button must still be whitened and the roll given back.
TEST_F(LoadedDiceTest, APickClearedWithinTheSecondAfterAWrongRollStillGetsTheResetRight) {
  PonderoUIHost::Register({});
  Build("/ui: {use: content/ui/manager}");
  const auto level = LoadSceneHidden(AssetPath("levels/083/scene.yaml"));
  const auto stage = level->Find("Stage2")->Get<LevelStageBase>();
  stage->SetParent(CreateScene("alone"));
  stage->Show();
  stage->Activate();
  const auto two = stage->GetObject()->Find("numbers")->Find("2");
  const auto roll = stage->GetObject()->Find("roll")->Get<Toucher>();

  two->Get<Toucher>()->onClick();
  roll->onPress();
  Advance(0.6);  // the die shows 3: a wrong guess
  ASSERT_EQ(stage->CurrentState(), StageState::Mistake);
  EXPECT_NE(two->Get<Sprite>()->color, Color::White());
  EXPECT_FALSE(roll->IsActive());

  two->Get<Toucher>()->onClick();  // the pick taken back at once
  Advance(1);

  EXPECT_EQ(two->Get<Sprite>()->color, Color::White());
  EXPECT_TRUE(roll->IsActive());
}

}  // namespace
}  // namespace pondero

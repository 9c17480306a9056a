#include "engine/render/sprite.h"
#include "game/core/animation/character_animator_controller.h"
#include "tests/support/stage_test.h"

namespace pondero {
namespace {

// The rider of the bicycle that is too heavy, whose hair is one of the things that come off.
class WigTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    stage = PlayStage("levels/038", "Stage1");
    rider = stage->GetObject()->Find("rider")->Get<CharacterAnimatorController>();
    face = rider->LocalToWorld().Bounds(rider->BoneBounds("face")).Center();
  }

  bool WigIsLoose() { return stage->GetObject()->Find("hairDragger")->Get<Sprite>()->IsEnabled(); }

  Ref<LevelStageBase> stage;
  Ref<CharacterAnimatorController> rider;
  Vec2 face;
};

// The wig's dragger lies over his face: a tap there stirs the whole man, as a poke would, and
// leaves the wig on his head.
TEST_F(WigTest, ATapOnHisFaceStirsHimAndLeavesTheWigOn) {
  const Vec3 still = rider->Position();
  Tap(At(face));
  float stirred = 0;
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    stirred = std::max(stirred, Distance(rider->Position(), still));
  }
  EXPECT_GT(stirred, 0.01f);
  EXPECT_FALSE(WigIsLoose());
  EXPECT_EQ(stage->CurrentState(), StageState::Active);
}

// Drawn away from his face, it comes off all the same.
TEST_F(WigTest, ADragFromHisFaceTakesTheWigOff) {
  Drag(At(face), At(Vec2{2.3f, 1}));
  EXPECT_TRUE(WigIsLoose());
}

}  // namespace
}  // namespace pondero

#include "levels/kit/over_flags.h"

#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

struct OverStage : Stage {
  bool aOver = false, bOver = false;
  void Setup() override {
    const auto area = GetObject()->Find("area")->Get<TriggerEmitter>();
    TrackOver(*this, area, ColliderOf(GetObject()->Find("a")->Get<Dragger>()), aOver);
    TrackOver(*this, area, ColliderOf(GetObject()->Find("b")->Get<Dragger>()), bOver);
  }
};
REGISTER_COMPONENT(OverStage);

using OverFlagsTest = ToolTest;

// Each flag follows its own thing in and out of the area: the other coming and going leaves it be,
// and a thing hidden in the area is no longer over it.
TEST_F(OverFlagsTest, EachFlagFollowsItsOwnThing) {
  Load(
      "{OverStage: , /area: {at: [0, 2], TriggerEmitter: , BoxCollider: [1, 1]},"
      " /a: {at: [-2, 0], Dragger: {autoResetPositionOnRelease: false}},"
      " /b: {at: [2, 0], Dragger: {autoResetPositionOnRelease: false}}}");
  const auto stage = scene->Get<OverStage>();
  stage->Activate();

  Drag({-2, 0}, {0, 2});
  Step(2);
  EXPECT_TRUE(stage->aOver);
  EXPECT_FALSE(stage->bOver);

  Drag({2, 0}, {0.3f, 2});
  Step(2);
  EXPECT_TRUE(stage->aOver && stage->bOver);

  Drag({0.7f, 2}, {2.4f, -2});
  Step(2);
  EXPECT_TRUE(stage->aOver);
  EXPECT_FALSE(stage->bOver);

  The("a")->Hide();
  Step(2);
  EXPECT_FALSE(stage->aOver);
}

}  // namespace
}  // namespace pondero

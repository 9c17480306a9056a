#include "levels/kit/gags.h"
#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

struct GroundStage : Stage {
  void Prepare() override {}
  void Setup() override {}
};
REGISTER_COMPONENT(GroundStage);

constexpr float kGround = -1;

class DropToGroundTest : public ToolTest {
 protected:
  void SetUp() override {
    Load(R"({GroundStage: ,
/a: {at: [0, -2], Dragger: {autoResetPositionOnRelease: false}, BoxCollider: [0.2, 0.2]},
/shelf: {at: [2, 0], TriggerEmitter: , BoxCollider: [3, 0.2]}})");
    stage = scene->Get<GroundStage>();
    stage->Activate();
    a = The<Dragger>("a");
    DropToGroundWhenLetGo(*stage, a, kGround);
    Watch(The<TriggerEmitter>("shelf")->onTriggerEnter2D, "shelf");
  }

  Ref<GroundStage> stage;
  Ref<Dragger> a;
};

// Let go in the air, it drops onto the ground, and what it passes on its way does not hear it; let
// go on the ground, or taken by what it was let go on, it stays.
TEST_F(DropToGroundTest, WhatIsLetGoInTheAirDropsOntoTheGround) {
  Press({0, -2});
  MoveTo({2, -2});
  MoveTo({2, 1});
  Release({2, 1});
  Advance(1);
  EXPECT_THAT(a, At(2, kGround));
  EXPECT_THAT(Heard(), ElementsAre("shelf"));  // carried through it in the hand
  Drag({2, kGround}, {1, -2.5f});
  Advance(1);
  EXPECT_THAT(a, At(1, -2.5f));
  a->onDragEnded.Subscribe([&] { a->Deactivate(); });
  Drag({1, -2.5f}, {-1, 1});
  Advance(1);
  EXPECT_THAT(a, At(-1, 1));
}

// Taken again as it drops, it is the hand's: it stays where it is held, and what the hand carries
// it through hears it.
TEST_F(DropToGroundTest, TakenAgainAsItDropsItIsTheHands) {
  Drag({0, -2}, {0.5f, 1.5f});
  Step(6);
  const Vec2 falling = a->Position().XY();
  ASSERT_LT(falling.y, 1.5f);
  ASSERT_GT(falling.y, 0.2f);
  Press(falling);
  MoveTo({2, 1});
  MoveTo({2, -1.5f});
  Advance(1);
  EXPECT_THAT(a, At(2, -1.5f));
  Release({2, -1.5f});
  Advance(1);
  EXPECT_THAT(a, At(2, -1.5f));
  EXPECT_THAT(Heard(), ElementsAre("shelf"));
}

}  // namespace
}  // namespace pondero

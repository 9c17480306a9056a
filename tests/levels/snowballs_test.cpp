#include "tests/support/stage_test.h"

namespace pondero {
namespace {

// Level 101's snowballs: each ball rolled onto a pile of snow and let go there takes the pile and
// grows.
class SnowballsTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    stage = PlayStage("levels/101", "Stage1");
  }
  Ref<Object> The(std::string_view name) { return stage->GetObject()->Find(name); }
  float Scale(std::string_view ball) { return The(ball)->Scale().x; }

  Ref<LevelStageBase> stage;
};

// Rolled across a pile and let go beyond it, a ball takes nothing, then or when it is let go far
// away later; the pile waits for a ball let go on it.
TEST_F(SnowballsTest, APileIsTakenOnlyByABallLetGoOnIt) {
  const Vec2 open{-0.9f, -2.2f};
  Send(input::PointerDown{At(The("ball1"))});
  for (Vec2 to : {The("pile1")->Position().XY() + Vec2{0, 0.3f}, open})
    for (int i = 0; i < 10; ++i) Send(input::PointerMove{At(to)});
  Send(input::PointerUp{At(open)});
  Advance(1);
  Drag(At(The("ball1")), At(Vec2{-0.4f, -2.6f}));
  Advance(1);
  EXPECT_TRUE(The("pile1")->IsActiveSelf());
  EXPECT_NEAR(Scale("ball1"), 0.23f, 1e-3f);

  Drag(At(The("ball3")), At(The("pile1")->Position().XY() + Vec2{0, 0.3f}));
  Advance(1);
  EXPECT_FALSE(The("pile1")->IsActiveSelf());
  EXPECT_NEAR(Scale("ball3"), 0.3f, 1e-3f);
}

// A pile is gone the moment a ball takes it: a second ball let go on it while it shrinks away gets
// nothing, and the pile counts once, so taking the other two does not end the share early.
TEST_F(SnowballsTest, AShrinkingPileIsNotTakenTwice) {
  const Vec2 pile = The("pile2")->Position().XY() + Vec2{0, 0.3f};
  Drag(At(The("ball1")), At(pile), 3);
  Drag(At(The("ball2")), At(pile + Vec2{0.3f, 0}), 3);
  Advance(1);
  EXPECT_NEAR(Scale("ball1"), 0.3f, 1e-3f);
  EXPECT_NEAR(Scale("ball2"), 0.23f, 1e-3f);

  Drag(At(The("ball3")), At(The("pile1")->Position().XY() + Vec2{0, 0.3f}));
  Advance(1);
  EXPECT_EQ(stage->CurrentState(), StageState::Active);
}

}  // namespace
}  // namespace pondero

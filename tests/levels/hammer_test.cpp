#include "levels/kit/hammer.h"

#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

struct HammerStage : Stage {
  void Prepare() override {}
  void Setup() override {}
};
REGISTER_COMPONENT(HammerStage);

class HammerTest : public ToolTest {
 protected:
  void SetUp() override {
    Load(R"({HammerStage: , /hammer: {at: [-2, 0], Dragger: },
/vase: {at: [1, 0], /pieces: {active: false, /a: , /b: }},
/places: {/a: {at: [1, -2], angle: 90}, /b: {at: [2, -2], angle: 45}}})");
    stage = scene->Get<HammerStage>();
    stage->Activate();
    hammer = The<Dragger>("hammer");
  }

  Ref<HammerStage> stage;
  Ref<Dragger> hammer;
};

// Held, the hammer swings; sliding home, or once the stage is over, it does not.
TEST_F(HammerTest, OnlyTheHammerInHandSwings) {
  EXPECT_FALSE(IsSwung(*stage, hammer));
  Press({-2, 0});
  MoveTo({0, 0});
  EXPECT_TRUE(IsSwung(*stage, hammer));
  Release({0, 0});
  Step();
  EXPECT_FALSE(IsSwung(*stage, hammer)) << "on its way home";
  Press(hammer->Position().XY());
  EXPECT_TRUE(IsSwung(*stage, hammer));
  stage->MarkAsSkip();
  EXPECT_FALSE(IsSwung(*stage, hammer)) << "once the stage is over";
}

// The smash takes the hammer from the hand, breaks the thing at the blow, not before, and lasts
// until the slowest piece has landed where its place stands.
TEST_F(HammerTest, TheBlowBreaksAndThePiecesLandOnTheirPlaces) {
  Press({-2, 0});
  MoveTo({0, 0});
  bool broken = false;
  const auto smash =
      SmashWithHammer(*stage, hammer,
                      {.strikeAt = {1.1f, 0, 0},
                       .onBlow =
                           [&] {
                             broken = true;
                             The("pieces")->Show();
                           },
                       .pieces = The("pieces"),
                       .places = The("places"),
                       .piecesTurn = true,
                       .pieceSeconds = [](int i, float) { return 0.5f + 0.1f * i; }});
  EXPECT_FALSE(hammer->IsDragging());
  EXPECT_NEAR(smash.Duration(), HammerSmash::kBlowAt + 0.6f, 1e-3f);
  Advance(0.55);
  EXPECT_THAT(hammer, At(1.1f, 0));
  Advance(0.45);
  EXPECT_FALSE(broken) << "before the blow";
  Advance(0.05);
  EXPECT_TRUE(broken);
  Advance(1);
  EXPECT_THAT(The("pieces/a"), At(1, -2));
  EXPECT_THAT(The("pieces/b"), At(2, -2));
  EXPECT_NEAR(The("pieces/b")->Angle(), 45, 0.5f);
  EXPECT_NEAR(std::remainder(hammer->Angle(), 360.f), -50, 0.5f) << "ends with its head down";
}

}  // namespace
}  // namespace pondero

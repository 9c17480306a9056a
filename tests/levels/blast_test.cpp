#include "levels/kit/blast.h"

#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

struct BlastStage : Stage {
  void Prepare() override {}
  void Setup() override {}
};
REGISTER_COMPONENT(BlastStage);

class BlastTest : public ToolTest {
 protected:
  void SetUp() override {
    Load(
        R"({BlastStage: , /holder: {scale: 2, /flash: {Sprite: {image: content/art/shapes#circle, enabled: false}}}})");
    stage = scene->Get<BlastStage>();
    stage->Activate();
  }

  Ref<BlastStage> stage;
};

// The flash bursts from a third of its size past the whole, the wreck shows at the peak and not
// before, and it settles at its size, says so as the fade begins, and fades out by the end.
TEST_F(BlastTest, SwellsPastItsSizeSettlesAndFades) {
  const auto flash = The<Sprite>("holder/flash");
  bool wrecked = false, settled = false;
  const auto blast = BlowUp(*stage, {.flash = flash,
                                     .holder = The("holder"),
                                     .atPeak = [&] { wrecked = true; },
                                     .atSettled = [&] { settled = true; }});
  EXPECT_NEAR(blast.Duration(), Blast::kSeconds, 1e-3f);
  EXPECT_TRUE(flash->IsEnabled());
  EXPECT_NEAR(The("holder")->Scale().x, 0.3f, 1e-3f);
  Advance(0.08);
  EXPECT_FALSE(wrecked);
  Advance(0.04);
  EXPECT_TRUE(wrecked);
  EXPECT_NEAR(The("holder")->Scale().x, 1.1f, 0.05f);
  Advance(0.2);
  EXPECT_FALSE(settled);
  Advance(0.05);
  EXPECT_TRUE(settled);
  EXPECT_NEAR(The("holder")->Scale().x, 1, 1e-3f);
  EXPECT_GT(flash->color.a, 0.9f);
  Advance(1);
  EXPECT_NEAR(flash->color.a, 0, 1e-3f);
}

// Without a start scale the holder swells from the scale it has, the same way and as long.
TEST_F(BlastTest, WithoutAStartScaleSwellsFromItsOwnScale) {
  const auto flash = The<Sprite>("holder/flash");
  const auto blast =
      BlowUp(*stage, {.flash = flash, .holder = The("holder"), .startScale = std::nullopt});
  EXPECT_NEAR(blast.Duration(), Blast::kSeconds, 1e-3f);
  EXPECT_NEAR(The("holder")->Scale().x, 2, 1e-3f);
  Advance(0.05);
  EXPECT_LT(The("holder")->Scale().x, 2);
  EXPECT_GT(The("holder")->Scale().x, 1.1f);
  Advance(0.07);
  EXPECT_NEAR(The("holder")->Scale().x, 1.1f, 0.05f);
  Advance(1.3);
  EXPECT_NEAR(The("holder")->Scale().x, 1, 1e-3f);
  EXPECT_NEAR(flash->color.a, 0, 1e-3f);
}

}  // namespace
}  // namespace pondero

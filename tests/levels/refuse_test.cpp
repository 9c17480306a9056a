#include "levels/kit/gags.h"
#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

struct EmptyStage : Stage {
  void Prepare() override {}
  void Setup() override {}
};
REGISTER_COMPONENT(EmptyStage);

class RefuseTest : public ToolTest {
 protected:
  void SetUp() override {
    Load("{EmptyStage: , /a: {Dragger: }}");
    stage = scene->Get<EmptyStage>();
    stage->Activate();
    a = The<Dragger>("a");
  }

  Ref<EmptyStage> stage;
  Ref<Dragger> a;
};

// A drop that nothing took wags; one that something took, in any of the ways the stages take
// things, is let be, as is a tap and a drop that the stage does not count.
TEST_F(RefuseTest, WagsOnlyADropThatNothingTook) {
  bool counts = true;
  std::function<void()> take, takeHeld;
  RefuseWhenDroppedInVain(*stage, a, [&] { return counts; });
  a->onDragEnded.Subscribe([&] {
    if (take) take();
  });
  // The stage may take it from the hand on its way.
  a->onDrag.Subscribe([&] {
    if (takeHeld && a->Position().x > 1) std::exchange(takeHeld, {})();
  });

  const struct {
    const char* drop;
    std::function<void()> take;
    bool counts;
    Vec2 to;
    int refused;
    std::function<void()> takeHeld;
  } drops[] = {
      {"let go in the open", {}, true, {2, 1}, 1},
      {"switched off by what took it", [&] { a->Deactivate(); }, true, {2, 1}, 0},
      {"hidden by what took it", [&] { a->Hide(); }, true, {2, 1}, 0},
      {"kept where it lies",
       [&] {
         a->CancelResetPositionAnimation();
         a->UpdateAutoResetPosition();
       },
       true,
       {2, 1},
       0},
      {"not counted by the stage", {}, false, {2, 1}, 0},
      {"ended by the stage as it took it", {}, true, {2, 1}, 0, [&] { a->CancelDrag(true); }},
      {"only tapped", {}, true, {0, 0}, 0},
  };
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.drop);
    take = drop.take;
    takeHeld = drop.takeHeld;
    counts = drop.counts;
    Drag({0, 0}, drop.to);
    Step(2);
    EXPECT_EQ(LogCount("Refused"), drop.refused);
    ClearLog();
    Advance(1);
    a->Show();
    a->Activate();
    a->UpdateAutoResetPosition(Vec3{});
    a->SetPosition({});
    a->SetAngle(0);
  }
}

// The wag turns the thing and leaves its slide home alone.
TEST_F(RefuseTest, TheWagTurnsAndTheThingStillGoesHome) {
  RefuseWhenDroppedInVain(*stage, a);
  Drag({0, 0}, {2, 1});
  Step(4);
  EXPECT_GT(std::abs(std::remainder(a->Angle(), 360.f)), 0.5f);
  Advance(1);
  EXPECT_THAT(a, At(0, 0));
  EXPECT_NEAR(std::remainder(a->Angle(), 360.f), 0, 0.01f);
  EXPECT_TRUE(Logged("Refused"));
}

}  // namespace
}  // namespace pondero

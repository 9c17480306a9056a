#include "levels/kit/stage.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// Keeps an endless spin and an endless routine, as the stages that keep many of them do.
struct SpinningStage : Stage {
  void Prepare() override {}
  void Setup() override {
    spin = RegisterTween(RotateBy(GetObject(), 360, 1).SetLoops(kForever));
    ticking = RegisterRoutine(StartRoutine([this]() -> Routine {
      for (;;) {
        ++ticks;
        co_await NextFrame();
      }
    }));
  }
  Tween spin;
  RoutineHandle ticking;
  int ticks = 0;
};
REGISTER_COMPONENT(SpinningStage);

using StageCacheTest = EngineTest;

TEST_F(StageCacheTest, LeavingTheStageStopsWhatItKept) {
  const auto stage = Build("{SpinningStage: }")->Get<SpinningStage>();
  stage->Activate();
  Advance(0.5);
  ASSERT_TRUE(stage->spin.IsActive());
  ASSERT_TRUE(stage->ticking.IsRunning());

  stage->Deactivate();
  const int ticks = stage->ticks;
  Advance(0.5);

  EXPECT_FALSE(stage->spin.IsActive());
  EXPECT_FALSE(stage->ticking.IsRunning());
  EXPECT_EQ(stage->ticks, ticks);
  EXPECT_TRUE(stage->IsActiveInHierarchy());  // still shown, as while the page turns
}

}  // namespace
}  // namespace pondero

#include <string>

#include "engine/render/renderer.h"
#include "tests/support/stage_test.h"

namespace pondero {
namespace {

// The class photo of level 92: five children in a row, put in order by dragging them sideways.
class LineUpTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    stage = PlayStage("levels/092", "Stage1");
  }

  Ref<Object> Kid(int index) { return stage->GetObject()->Find(fmt::format("kid{}", index)); }
  // A point on the child's body, above its feet.
  static Vec2 Body(const Ref<Object>& kid) { return kid->Position().XY() + Vec2{0, 0.6f}; }
  static Vec2 Body(float x) { return {x, -2.35f + 0.6f}; }

  Ref<LevelStageBase> stage;
};

// Let go and picked up again, or another picked up, before the move home ends: each child is
// still lowered to its own place in the drawing order once it stands.
TEST_F(LineUpTest, EveryChildComesBackToItsOwnOrder) {
  Drag(At(Body(Kid(0))), At(Body(0.95f)), 6);
  Drag(At(Body(Kid(0))), At(Body(1.9f)), 6);
  Drag(At(Body(Kid(4))), At(Body(-1.9f)), 6);
  Advance(1);
  for (int i = 0; i < 5; ++i)
    for (const auto& renderer : Kid(i)->GetAllInChildren<Renderer>(Inactive::Include))
      EXPECT_EQ(renderer->order, 5) << "kid" << i;
}

// The neighbour makes way only once the carried child is well past the midpoint between them,
// and comes back only once it is as far past it the other way.
TEST_F(LineUpTest, TheRowMakesWayPastAMarginAroundTheMidpoint) {
  const float mid = 0.475f;
  struct Step {
    float x;
    float neighbour;  // where kid3 stands then
  };
  const Step steps[] = {
      {mid + 0.1f, 0.95f}, {mid + 0.25f, 0}, {mid - 0.1f, 0}, {mid - 0.25f, 0.95f}};
  Vec2 at = Body(Kid(2));
  Send(input::PointerDown{At(at)});
  for (const Step& step : steps) {
    const Vec2 to = Body(step.x);
    for (int i = 1; i <= 5; ++i) Send(input::PointerMove{At(Lerp(at, to, i / 5.f))});
    at = to;
    Advance(0.4f);
    EXPECT_NEAR(Kid(3)->Position().x, step.neighbour, 0.01f) << "at " << step.x;
  }
  Send(input::PointerUp{At(at)});
}

}  // namespace
}  // namespace pondero

#include "levels/kit/smooth_damp.h"

#include <gtest/gtest.h>

namespace pondero {
namespace {

constexpr float kFrame = 1.0f / 60;

// A near goal is reached in a few smoothing times and never passed; a far one is chased at no
// more than the top speed, in any direction, however long the chase.
TEST(SmoothDamp, ReachesANearGoalWithoutPassingItAndChasesAFarOneAtTheTopSpeed) {
  Vec3 at, velocity;
  for (int frame = 0; frame < 60; ++frame) {
    at = SmoothDamp(at, {0.2f, 0, 0}, velocity, 0.1f, 3, kFrame);
    ASSERT_LE(at.x, 0.2f);
  }
  EXPECT_NEAR(at.x, 0.2f, 1e-3f);

  for (const Vec3 goal : {Vec3{10, 0, 0}, Vec3{-6, 8, 0}}) {
    at = {}, velocity = {};
    float step = 0;
    for (int frame = 0; frame < 120; ++frame) {
      const Vec3 before = at;
      at = SmoothDamp(at, goal, velocity, 0.1f, 1, kFrame);
      step = (at - before).Length();
      ASSERT_LE(step, 1 * kFrame * 1.001f);
    }
    EXPECT_GT(step, 0.9f * kFrame);
    EXPECT_NEAR(Dot(at.XY().Normalized(), goal.XY().Normalized()), 1, 1e-4f);
  }
}

// The one-number form moves as the first axis of the other; no time passing moves nothing.
TEST(SmoothDamp, OneNumberMovesAsOneAxisAndAStillFrameMovesNothing) {
  float at = 30, speed = 0;
  Vec3 at3{30, 0, 0}, velocity3;
  for (int frame = 0; frame < 30; ++frame) {
    at = SmoothDamp(at, 90, speed, 0.1f, 360, kFrame);
    at3 = SmoothDamp(at3, {90, 0, 0}, velocity3, 0.1f, 360, kFrame);
    ASSERT_FLOAT_EQ(at, at3.x);
  }
  EXPECT_NEAR(at, 90, 0.5f);
  EXPECT_EQ(SmoothDamp(5.0f, 9, speed, 0.1f, 1, 0), 5);
}

}  // namespace
}  // namespace pondero

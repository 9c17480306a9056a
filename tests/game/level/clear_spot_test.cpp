#include "game/level/clear_spot.h"

#include <gtest/gtest.h>

#include "engine/base/list.h"

namespace pondero {
namespace {

constexpr Box kArea{{-3, -3}, {3, 3}};
constexpr Vec2 kMark{1, 1};

float Hidden(Vec2 spot, const List<Thing>& things) {
  float hidden = 0;
  for (const Thing& thing : things) {
    const Box overlap = Box::Around(spot, kMark).Intersection(thing.box);
    if (!overlap.IsEmpty()) hidden += overlap.Width() * overlap.Height();
  }
  return hidden;
}

TEST(ClearSpotTest, StaysWhereItWouldGoUnlessThatHidesSomething) {
  struct Case {
    const char* what;
    List<Thing> things;
    Vec2 preferred;
    Vec2 expected;
  };
  const Case cases[] = {
      {"an empty stage", {}, {0, 0}, {0, 0}},
      {"something off to the side", {{{{1.5f, 1.5f}, {3, 3}}}}, {0, 0}, {0, 0}},
      {"a wish beyond the edge comes inside", {}, {5, 0}, {2.5f, 0}},
      {"the one free corner", {{{{-3, -3}, {3, 1.5f}}}, {{{-3, 1.5f}, {1.5f, 3}}}}, {0, 0}, {2, 2}},
  };
  for (const Case& c : cases) {
    const Vec2 spot = ClearSpot(c.things, kArea, kMark, c.preferred);
    EXPECT_NEAR(spot.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(spot.y, c.expected.y, 1e-3f) << c.what;
  }
}

TEST(ClearSpotTest, MovesOnlyAsFarAsItMustToHideNothing) {
  const List<Thing> answer{{Box::Around({0, 0}, {1, 1})}};
  const Vec2 spot = ClearSpot(answer, kArea, kMark, {0, 0});
  EXPECT_NEAR(Hidden(spot, answer), 0, 0.011f);
  EXPECT_NEAR(spot.Length(), 1, 0.011f);
}

TEST(ClearSpotTest, WithNowhereClearItHidesTheLeast) {
  // A big thing to the left and a small one to the right: the mark goes over the small one, and
  // no further from the middle than it must.
  List<Thing> things{{{{-3, -1}, {0.5f, 1}}}, {Box::Around({2, 0}, {0.2f, 0.2f})}};
  const Box strip{{-3, -1}, {3, 1}};
  Vec2 spot = ClearSpot(things, strip, {2.4f, 2}, {0, 0});
  EXPECT_NEAR(spot.x, 1.7f, 1e-3f);
  EXPECT_NEAR(spot.y, 0, 1e-3f);

  // Unless the small one matters so much more that hiding a corner of the big one is better.
  things[1].weight = 100;
  spot = ClearSpot(things, strip, {2.4f, 2}, {0, 0});
  EXPECT_LE(spot.x + 1.2f, 1.9f + 1e-3f);
}

TEST(ClearSpotTest, AMarkLargerThanTheAreaGoesInItsMiddle) {
  const Vec2 spot = ClearSpot({}, {{0, 0}, {2, 4}}, {5, 5}, {-7, 9});
  EXPECT_NEAR(spot.x, 1, 1e-4f);
  EXPECT_NEAR(spot.y, 2, 1e-4f);
}

}  // namespace
}  // namespace pondero

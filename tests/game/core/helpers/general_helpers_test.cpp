/*
 * Checks the small helper functions for numbers, texts, lists, scene objects, timed routines and
 * rectangles against worked values. The pure helpers are called directly, while the object and
 * rectangle tests first build a small scene from YAML and look their pieces up by name. Time moves
 * only when a test calls Advance or Step, so nothing here waits on a real clock. Random helpers
 * are run in loops, since one lucky draw would prove little.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "game/core/helpers/lists.h"
#include "game/core/helpers/objects.h"
#include "game/core/helpers/rects.h"
#include "game/core/helpers/texts.h"
#include "game/core/helpers/timed_routines.h"
#include "game/core/helpers/values.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using testing::ElementsAre;

class GeneralHelpersTest : public EngineTest {};

TEST_F(GeneralHelpersTest, Values) {
  // 3 lies one and a half times along 0..2, so it maps to 10 + 1.5 * 10 = 25. The clamped form
  // stops at 20, and the inverse forms count down from 20, so 0.5 gives 20 - 2.5.
  EXPECT_FLOAT_EQ(Map(3, 0, 2, 10, 20), 25);
  EXPECT_FLOAT_EQ(MapClamped(3, 0, 2, 10, 20), 20);
  EXPECT_FLOAT_EQ(MapInverse(0.5f, 0, 2, 10, 20), 17.5f);
  EXPECT_FLOAT_EQ(MapClampedInverse(3, 0, 2, 10, 20), 10);
  // A full turn stays 360 and is not folded to 0.
  EXPECT_EQ(ClampAngle0360(720), 360);
  EXPECT_EQ(ClampAngle0360(-30), 330);
  EXPECT_EQ(ClampAngle_180(190), -170);
  EXPECT_FLOAT_EQ(GetAngle({0, -1}), 270);
  EXPECT_EQ(SetNoDepth({1, 2, 3}, {.y = 5}), Vec3(1, 5));
  EXPECT_NEAR(GetRotation(Affine::Pose({}, {0, 0, 30}, {2, 3, 4})).z, 30, 1e-3);
  // The layer number wraps at 32, so 33 tests bit 1, which is set in 0b1010, while bit 2 is clear.
  EXPECT_TRUE(ContainsLayer(0b1010, 33) && !ContainsLayer(0b1010, 2));
  for (int round = 0; round < 50; ++round) EXPECT_TRUE(CheckChance(1) && !CheckChance(0));

  Vec3 position, velocity;
  for (int frame = 0; frame < 240; ++frame) {
    // At a top speed of 3 a frame may cover 3 / 60 = 0.05, and the move may never step back or
    // overshoot. After 240 frames it must rest exactly on the target.
    const Vec3 next = MoveSmooth(position, {5, 0}, 0.1f, velocity, 0.2f, 3, 1.f / 60);
    ASSERT_THAT(next.x - position.x, testing::AllOf(testing::Ge(0), testing::Le(0.0501f)));
    position = next;
  }
  EXPECT_EQ(position, Vec3(5, 0));
}

TEST_F(GeneralHelpersTest, Texts) {
  // The unit is chosen before rounding, so 999,999 stays in thousands as 1000K. Thousands keep up
  // to one decimal, millions two and billions three. INT_MIN is listed because its positive
  // counterpart does not fit in an int.
  const std::pair<int, std::string> numbers[] = {{999, "999"},
                                                 {1000, "1K"},
                                                 {1050, "1.1K"},
                                                 {-2500, "-2.5K"},
                                                 {999'999, "1000K"},
                                                 {2'340'000, "2.34M"},
                                                 {1'234'567'890, "1.235B"},
                                                 {INT_MIN, "-2.147B"}};
  for (const auto& [number, text] : numbers) EXPECT_EQ(ToKMB(number), text);
  // Characters are counted, not bytes: the ö takes two bytes in UTF-8 but is one of the three
  // kept.
  EXPECT_EQ(Clip("größer", 3), "grö..");
  EXPECT_EQ(Clip("big", 3), "big");
  EXPECT_EQ(SplitOnCapitalLetters("myHTTPServer2Go"), "myHTTP Server 2 Go");
}

TEST_F(GeneralHelpersTest, Lists) {
  List<int> items{1, 2, 2, 3}, left, none;
  // Both index 1 and index 2 match, so getting 2 shows that false makes the search run from the
  // end.
  EXPECT_EQ(FindWithIndex(items, [](int n) { return n == 2; }, false), std::pair(2, 2));
  // 1 and 3 both score 1, and the earlier item wins the tie.
  EXPECT_EQ(Max(items, [](int n) { return n % 2; }), 1);
  // Only values inside the range of floats count: an infinite one is never taken.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Max(List<int>{5, 6}, [&](int n) { return n == 5 ? -inf : -1e30; }), 6);
  EXPECT_EQ(Max(List<int>{5}, [&](int) { return -inf; }), 0);
  EXPECT_EQ(Min(List<int>{5}, [&](int) { return inf; }), 0);
  EXPECT_EQ(PickRandom(none), 0);
  EXPECT_TRUE(Logged("PickRandom() --> There is no item in the list!"));
  for (int round = 0; round < 20; ++round) {
    EXPECT_EQ(PickRandom(items, false, [](int n) { return n == 3; }), 3);
    EXPECT_EQ(PickRandomNoRepeat(items, left, {2, 2}) + PickRandomNoRepeat(items, left, {2, 2}), 4);
    // Each value equals its starting index, so a value found at its own index would be an item
    // that did not move.
    const auto moved = ShuffleUniquely(List<int>{0, 1, 2, 3});
    for (int i = 0; i < 4; ++i) EXPECT_NE(moved[i], i);
  }
  List<double> odds{0, 0};
  AdjustProbabilityPairAccordingToLuck(odds, [](double& item, double p) { item = p; }, 1);
  EXPECT_THAT(odds, ElementsAre(0.25, 0.75));
}

TEST_F(GeneralHelpersTest, Objects) {
  const auto scene = Build(R"(
/apple: {at: [1, 2], angle: 30, scale: 2}
/plate: {at: [5, 5], scale: 3, /core: {active: false}})");
  const auto apple = scene->Find("apple"), core = scene->Find("core");
  // The plate's own offset and scale make the core's local coordinates differ from the scene's, so
  // a position copied into the wrong space would miss {1, 2}.
  ReplaceWith(apple, core, true);
  EXPECT_LT(Distance(core->Position(), {1, 2}), 1e-4);
  EXPECT_EQ(core->Angle(), 30);
  EXPECT_EQ(core->Scale().x, 2);
  EXPECT_EQ(GetActiveSiblingIndex(core->Parent()), 0);
  // Replacing an object with itself must not end with it switched off.
  ReplaceWith(core, core);
  EXPECT_TRUE(core->IsActiveSelf());

  // The target is straight down, at 270 degrees. The shorter way from 30 is clockwise, and one
  // step of 45 degrees ends at -15, which reads as 345.
  EXPECT_NEAR(LookAt2DWithStepping(apple, {1, -9}, kPi / 4)->Angle(), 345, 1e-3);
  bool right = true;
  // The direction (-1, 1) points left, so the object is turned 180 degrees about y and tilted by
  // 45 instead of being rotated to 135.
  LookAt2D(apple, {0, 3}, right, true);
  EXPECT_FALSE(right);
  EXPECT_LT((apple->Angles() - Vec3(0, 180, 45)).Length(), 1e-3);

  Event<int> event;
  int sum = 0;
  // The listener raises its own event again. It has to be detached before it is called, or the
  // inner 10 would be added and the calls would nest without end.
  AddListenerOnce(*scene, event, [&](int n) {
    sum += n;
    event(10);
  });
  event(1);
  event(1);
  EXPECT_EQ(sum, 1);
}

TEST_F(GeneralHelpersTest, TimedRoutinesCountFromTheirStartOnTheirOwnClocks) {
  const auto owner = Object::Create("owner")->Add<Component>();
  std::string done;
  // Two seconds pass between making the routine and starting it. If it counted from its creation,
  // "real" would already show at the first check.
  Routine realtime = WaitAndDoRealtimeEnumerator(1, [&] { done += "real "; });
  Advance(2);
  Time::SetScale(0);
  owner->StartRoutine(std::move(realtime));
  owner->StartRoutine(WaitAndDoEnumerator(0.1f, [&] { done += "scaled "; }));
  owner->StartRoutine(WaitAndDoEnumeratorEndOfFrame([&] { done += "frame "; }));
  Advance(0.5);
  EXPECT_EQ(done, "frame ");
  Advance(1);
  EXPECT_EQ(done, "frame real ");
}

TEST_F(GeneralHelpersTest, Rects) {
  const auto scene = Build(R"(
Canvas:
/view:
  Rect: {size: [400, 400]}
  ScrollView:
  /content:
    Rect: {anchor: top, pivot: top, size: [400, 3000]}
    /near: {Rect: {anchor: top, pivot: top, at: [0, -1100]}}
    /last: {Rect: {anchor: top, pivot: top, at: [0, -2900]}})");
  const auto view = scene->Find("view")->Get<ScrollView>();
  const auto near = scene->Find("near")->Get<Rect>(), last = scene->Find("last")->Get<Rect>();
  Step();
  // On a screen 1920 high the view's top is at 760, so this 100-high box spans 1860 to 1960 and
  // its lower two corners fall off the screen. Being outside the scroll view does not count.
  EXPECT_EQ(CountCornersVisibleFrom(*near, *Camera::Main()), 2);
  ScrollVerticallyTo(*view, near);
  EXPECT_NEAR(view->Offset(), 1100, 0.1);
  EXPECT_NEAR(ToScreenSpaceRect(*near).min.y, 760, 0.1);
  // The row would need an offset of 2900, but the content ends at 3000 - 400 = 2600.
  ScrollVerticallyTo(*view, last);
  EXPECT_NEAR(view->Offset(), 2600, 0.1);

  TweensOf maker(scene);
  Await(DOAnchorPath(maker, near, {{50, 0}, {70, -20, 9}}, 1).Finished());
  EXPECT_LT(Distance(near->AnchoredPosition(), {70, -20}), 0.01);
  EXPECT_EQ(GetVirtualKeyboardHeight(*scene->Get<Canvas>(), true), 0);
}

}  // namespace
}  // namespace pondero

/*
 * Plays fingers, a fake mouse and acceleration readings against tools built from YAML, and checks
 * events, flags, sizes and angles. Watch notes events and Heard hands them over and empties the
 * list, so an expectation on Heard covers what came since the last one. A change to the fake
 * desktop shows after the next Step, since the tools take it up on a frame.
 */
#include "game/level/tools/pincher.h"
#include "game/level/tools/rotator.h"
#include "game/level/tools/shake_detector.h"
#include "game/level/tools/stretcher.h"
#include "game/level/tools/swiper.h"
#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

TEST_F(ToolTest, EachMatchingSwipeComesOnceAPressWhileTheFingerIsDown) {
  Load("/a: {Swiper: [down, {angleMin: -135, angleMax: -45, dragSize: 2}, up, left]}");
  const auto a = The<Swiper>("a");
  for (int i = 0; i < 4; ++i) Watch(a->swipeOptions[i].onSwiped, std::to_string(i));
  Watch(a->onSwiped, "any");
  Press({0, 0});
  MoveTo({0, -0.05f});
  EXPECT_THAT(Heard(), IsEmpty());
  // A length of 1 is enough for "down" but not for the second option, whose dragSize is 2; that
  // one fires at length 3. The common event came with the first match and is not raised again in
  // this press.
  MoveTo({0, -1});
  MoveTo({0, -3});
  EXPECT_THAT(Heard(), ElementsAre("0", "any", "1"));
  Release({0, -3});
  // A new press may fire again. This drag points at about -174 degrees, outside -135 to -45, so it
  // counts as left.
  Drag({0, 0}, {-1, -0.1f});
  EXPECT_THAT(Heard(), ElementsAre("3", "any"));
}

TEST_F(ToolTest, AMultiTouchSwipeLastsWhileTheMouseHoldsIt) {
  Load("/a: {SwiperMultiTouch: [up]}");
  const auto a = The<SwiperMultiTouch>("a");
  Press({2, 0}, 1);
  Press({0, 0}, 2);
  // Finger 1 went down beside the tool, so its long way up counts for nothing.
  MoveTo({2, 3}, 1);
  EXPECT_FALSE(a->isEventSent);
  MoveTo({0, 1}, 2);
  EXPECT_TRUE(a->swipeOptions[0].isEventSent);
  Release({0, 1}, 2);
  Release({2, 3}, 1);
  EXPECT_FALSE(a->isEventSent);

  auto& desktop = Wire<IDesktopInput, FakeDesktop>();
  desktop.held = true;
  Drag({0, 0}, {0, 1});
  EXPECT_TRUE(a->swipeOptions[0].isEventSent);
  desktop.held = false;
  // The drag has already let go, yet the swipe stays sent while the desktop input reports the
  // object as held.
  Step();
  EXPECT_FALSE(a->swipeOptions[0].isEventSent);
}

TEST_F(ToolTest, PinchesWithFingersAndWithTheMouse) {
  Load("/a: {Pincher: {scaleY: false}}");
  const auto a = The<Pincher>("a");
  float last = -1;
  a->onPinch.Subscribe([&](float share) { last = share; });
  Press({0, 0}, 1);
  EXPECT_EQ(last, -1);
  Press({1, 0}, 2);
  // The fingers go from 1 to 1.25 apart, and the share told is 0.75, which fits 1.25 on a scale
  // from 0.5 to 1.5. At 2.5 apart the scale stops at 1.5, and y keeps its 1.
  MoveTo({1.25f, 0}, 2);
  EXPECT_NEAR(last, 0.75, 1e-4);
  MoveTo({2.5f, 0}, 2);
  EXPECT_EQ(a->Scale(), Vec3(1.5f, 1, 1));

  auto& desktop = Wire<IDesktopInput, FakeDesktop>();
  auto pinchTo = [&](float spread) {
    desktop.spread = spread;
    Step();
    return a->Scale().x;
  };
  // A pinch by mouse multiplies the present size by the change in spread, starting from 1: 1.5 *
  // 0.5 = 0.75.
  EXPECT_FLOAT_EQ(pinchTo(0.5f), 0.75f);
  a->Deactivate();
  a->SetScale(1);
  EXPECT_FLOAT_EQ(pinchTo(0.1f), 1);
  a->Activate();
  // The 0.1 seen while inactive is not taken as the last spread. The ratio is 0.6 / 0.5, so 1
  // becomes 1.2.
  EXPECT_FLOAT_EQ(pinchTo(0.6f), 1.2f) << "goes on from the present size";
  // A new count starts a new pinch, measured from 1 again: 1.2 * 0.5 = 0.6. Within the old pinch
  // it would be 1.2 * 0.5 / 0.6 = 1.
  ++desktop.pinchCount;
  EXPECT_FLOAT_EQ(pinchTo(0.5f), 0.6f);
}

TEST_F(ToolTest, AJoltIsAShakeButATurnIsNot) {
  Load("ShakeDetector:");
  Watch(scene->Get<ShakeDetector>()->onShake, "shake");
  // From the first reading to the second is a change of about 1.4, as when the device is turned.
  // The jump of 2.5 and the way back make one shake together, not two.
  for (Vec3 reading : {Vec3(1, 0), Vec3(0, -1), Vec3(2.5f, -1), Vec3(0, -1)}) {
    Input::Push(input::Acceleration{reading});
    Step();
  }
  EXPECT_THAT(Heard(), ElementsAre("shake"));
}

TEST_F(ToolTest, ARotatorCountsTurnsStopsAtItsEndsAndSnaps) {
  Load("/a: {angle: -10, BoxCollider: 3, Rotator: false, SnapWhenRotating: }");
  const auto a = The<Rotator>("a");
  Watch(a->onPress, "press");
  Watch(a->onRelease, "release");
  Watch(The<SnapWhenRotating>("a")->onSnapped, "snap");
  Press({1, 0});
  // Quarter turns leave no doubt about the direction. The -10 is counted as 350, and a full turn
  // makes it 710.
  for (Vec2 point : {Vec2(0, 1), Vec2(-1, 0), Vec2(0, -1), Vec2(1, 0)}) MoveTo(point);
  Release({1, 0});
  EXPECT_NEAR(a->Angle(), 710, 0.01);

  a->clampAngle = true;
  a->minAngle = -45;
  The<SnapWhenRotating>("a")->snapMaxAngle = true;
  Press({1, 0});
  MoveTo({0, -1});
  EXPECT_EQ(a->Angle(), -45);
  // The part of the turn beyond the end is not remembered: from -90 to -4 degrees the finger turns
  // 86, and -45 + 86 = 41, near enough to snap to 45 on release. Counted from the press it would
  // be -14.
  MoveTo(Vec2(1, 0).Rotated(-4));
  Release({1, 0});
  EXPECT_EQ(a->LocalAngle(), 45);
  EXPECT_THAT(Heard(), ElementsAre("press", "release", "press", "snap"));
}

// Turned part way, let go and taken again, it is turned on from its angle as its transform gives it
// back, a hair off: turned on to an end, it reaches that end exactly, as in one go.
TEST_F(ToolTest, ARotatorTurnedOnToItsEndIsAtItsEnd) {
  Load("/a: {BoxCollider: 3, Rotator: {minAngle: -90, maxAngle: 0}}");
  const auto a = The<Rotator>("a");
  for (const float part : {-13.7f, -37.3f, -51.9f, -73.1f}) {
    a->SetLocalAngles({});
    Press({1, 0});
    MoveTo(Vec2(1, 0).Rotated(part));
    Release(Vec2(1, 0).Rotated(part));
    Press(Vec2(1, 0).Rotated(part));
    MoveTo({0, -1});
    Release({0, -1});
    EXPECT_EQ(a->Angle(), -90) << part;
  }
}

// Held at the pivot while the thing moves under the finger, as one in a bobbing hand does, the
// way to the finger swings round, but nothing turns.
TEST_F(ToolTest, AFingerAtARotatorsPivotTurnsNothing) {
  Load("/a: {BoxCollider: 3, Rotator: {minAngle: 0, maxAngle: 60}}");
  const auto a = The<Rotator>("a");
  Press({0.05f, 0});
  // Seen from the pivot, the still finger lies at -135, then -63, then 0 degrees, but never
  // farther off than about 0.11.
  for (Vec2 at : {Vec2(0.1f, 0.05f), Vec2(0, 0.1f), Vec2(-0.05f, 0)}) {
    a->SetPosition({at.x, at.y, 0});
    MoveTo({0.05f, 0});
  }
  Release({0.05f, 0});
  EXPECT_EQ(a->Angle(), 0);
}

TEST_F(ToolTest, StretchingWorksInTheObjectsOwnAxesAndMovesWhatDependsOnIt) {
  Load(R"(
/plank:
  angle: 90
  scale: 2
  Sprite: {image: "content/art/shapes#square", size: [1, 0.5], pivot: [0, 0.5]}
  Stretcher: {type: Horizontal, minSize: 1, maxSize: 2, positionDependents: [tip]}
/tip: {at: [0, 2]}
/bar:
  at: [-2, -3]
  Sprite: {image: "content/art/shapes#square", size: [1, 1]}
  Scaler: {type: Vertical, minSize: 1, maxSize: 3, attachedTransform: tip})");
  const auto plank = The<Stretcher>("plank");
  // The plank's own x axis points up and is doubled, so 1 up in the world is 0.5 of its size, and
  // the move sideways is ignored. The tip moves with the end, by 1 in the world.
  Drag({0, 1}, {1, 2});
  EXPECT_LT(Distance(plank->Size(), {1.5f, 0.5f}), 1e-3);
  EXPECT_THAT(The("tip"), At(0, 3));
  // 2 in the world would make the size 2.5, but it stops at 2, so the tip moves by 1 and not by 2.
  Drag({0, 2.9f}, {0, 4.9f});  // by the part that has grown
  EXPECT_THAT(The("tip"), At(0, 4));
  Await(plank->Stretch({1, 0.5f}, 1).Finished());
  EXPECT_THAT(The("tip"), At(0, 2));

  // The drag rises by 3, but the size grows from 1 to its limit of 3, and the tip goes up by those
  // 2.
  Drag({-2, -3}, {0, 0});
  EXPECT_EQ(The<Sprite>("bar")->Size(), Vec2(1, 3));
  EXPECT_THAT(The("tip"), At(0, 4));
}

}  // namespace
}  // namespace pondero

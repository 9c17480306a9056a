/*
 * Follows a simulated motion of the phone from the menu to what the game reads, which is
 * orientation, acceleration and shakes, and to what the player sees through the camera. Most tests
 * note the state before a motion, advance past its end and compare, because undoing a turn has to
 * bring back the camera and the sprites exactly. The last test works without the menu and feeds
 * raw accelerations to the rule that derives an orientation.
 */
#include "engine/render/sprite.h"
#include "engine/text/world_text.h"
#include "game/level/tools/shake_detector.h"
#include "tests/game/desktop/controls_test.h"

namespace pondero {
namespace {

using enum DeviceOrientation;
using MotionTest = ControlsTest;
using DeviceRotationTest = EngineTest;

// Taken as a signed difference from 0, so that a quarter turn to the left reads -90 and not 270.
float CameraAngle() { return DeltaAngle(0, Camera::Main()->Angle()); }

TEST_F(MotionTest, AShakeIsOneJoltAndLeavesTheCameraWhereItWas) {
  Play("/detector: {ShakeDetector: }");
  int shakes = 0;
  The("detector")->Get<ShakeDetector>()->onShake.Subscribe([&] { ++shakes; });
  const Vec3 home = Camera::Main()->Position();
  Pick("pc_shake");
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(Camera::Main()->Position(), home);
}

TEST_F(MotionTest, ATurnTakesEffectAtItsEndAndTheButtonUndoesItExactly) {
  Play(R"(
/parked: {at: [0, 6], Sprite: stock/red-apple}
/off: {at: [0, 7], Sprite: stock/red-apple}
/seen: {at: [0, 4], Sprite: stock/red-apple})");
  const auto isOff = [&](const char* name) { return The(name)->Get<Sprite>()->forcedOff; };
  The("off")->Get<Sprite>()->forcedOff = true;
  const Vec3 home = Camera::Main()->Position();
  // A point 75 screen units below the world's origin. The view turns about it, so it must appear
  // at the same place on the screen before and after.
  const Vec2 pivot(0, -75 / Screen::kUnitsPerWorldUnit), pivotOnScreen = At(pivot);

  OpenFan();
  Click("PcMotionMenu/pc_turn_left");
  // After 0.4 seconds the turn is still under way and the game must read the old orientation;
  // after 1 second it reads the new one.
  Advance(0.4);
  EXPECT_EQ(DeviceMotion::Orientation(), Portrait);
  Advance(0.6);
  EXPECT_TRUE(DeviceMotion::HeldOnPc(LandscapeLeft));
  EXPECT_EQ(DeviceMotion::Acceleration(), Vec3(-1, 0));
  EXPECT_FLOAT_EQ(CameraAngle(), -90);
  EXPECT_LT(Distance(At(pivot), pivotOnScreen), 0.1f);
  // The apple at height 6 is forced off while the view is turned, the one at height 4 is not.
  EXPECT_TRUE(isOff("parked") && !isOff("seen"));

  Click("PcMotionButton");
  Advance(0.6);
  EXPECT_EQ(DeviceMotion::Orientation(), Portrait);
  EXPECT_EQ(Camera::Main()->Position(), home);
  EXPECT_EQ(Camera::Main()->size, Camera::kRestingSize);
  // The undo may switch on again just what the turn switched off: the apple that was off
  // beforehand stays off.
  EXPECT_TRUE(!isOff("parked") && isOff("off"));
}

TEST_F(MotionTest, TheSliderTiltsByHandAndSettlesNearAQuarterTurn) {
  // Each row holds the angle at release, the angle it settles at and the orientation. 4, 83 and
  // 176 are drawn to the nearest quarter turn, while 59 and -70 are too far from one and stay. The
  // orientation does not change halfway: 59 is still Portrait.
  const std::tuple<float, float, DeviceOrientation> cases[] = {{4, 0, Portrait},
                                                               {59, 59, Portrait},
                                                               {-70, -70, LandscapeLeft},
                                                               {83, 90, LandscapeRight},
                                                               {176, 180, PortraitUpsideDown}};
  for (const auto& [released, settled, orientation] : cases) {
    // Undoes the tilt of the case before, so that each slide starts from 0.
    PcMotionSimulator::Turn(Portrait);
    Play("");
    OpenFan();
    const Vec2 entry = At(The("pc_tilt"));
    // The hold has to last longer than 0.9 seconds before the slider shows; the next 0.2 seconds
    // belong to the same press.
    PressFor(entry, 0.9);
    EXPECT_FALSE(Shows("PcTiltSlider"));
    Advance(0.2);
    // Two units of sliding make one degree, so 83 degrees take a slide of 166.
    Send(input::PointerMove{entry + Vec2(2 * released, 0)});
    Send(input::PointerUp{entry + Vec2(2 * released, 0)});
    Advance(0.3);
    EXPECT_NEAR(PcMotionSimulator::Tilt(), settled, 0.01f);
    EXPECT_NEAR(DeltaAngle(CameraAngle(), settled), 0, 0.01f);
    EXPECT_EQ(DeviceMotion::Orientation(), orientation) << released;
  }
}

// The question does not turn, and the word that a stage lifts out of it stays there.
TEST_F(MotionTest, AWordOfTheQuestionStaysInItUntilItIsCarriedOff) {
  for (const bool isCarried : {false, true}) {
    Play(R"(
/setter: {TrickyPlaceSetter: {trickyConfigs: [{worldText: word}]}}
/word: {at: [1, 3.8], WorldText: {text: smile}})");
    const Ref<Object> word = The("word");
    const Vec3 home = word->Position();
    const Vec2 onScreen = At(word);
    Pick("pc_turn_left");
    // To stand still on the screen while the camera turns, the word has to move and turn in the
    // world. That is why its home was noted before the turn.
    EXPECT_LT(Distance(At(word), onScreen), 0.1f);
    EXPECT_NEAR(DeltaAngle(word->Angle(), CameraAngle()), 0, 0.01f);
    EXPECT_FALSE(word->Get<WorldText>()->forcedOff);

    // A word moved during the turn keeps its new place when the turn is undone, but still gets
    // back its angle and scale.
    if (isCarried) word->SetPosition({0, -1});
    Click("PcMotionButton");
    Advance(0.6);
    EXPECT_EQ(word->Position(), isCarried ? Vec3(0, -1) : home) << isCarried;
    EXPECT_EQ(word->Angle(), 0);
    EXPECT_EQ(word->Scale(), Vec3::All(1));
  }
}

TEST_F(MotionTest, AWinStraightensThePhoneUnderAnUprightIcon) {
  Play("");
  Pick("pc_upside_down");
  The("SuccessIcon")->Show();
  Advance(0.25);
  // The camera is still more than 45 degrees from upright here, so the icon's angle is compared in
  // the middle of the turn.
  EXPECT_GT(std::abs(CameraAngle()), 45);
  EXPECT_NEAR(DeltaAngle(The("SuccessIcon")->Angle(), CameraAngle()), 0, 0.01f);
  Advance(0.5);
  EXPECT_FALSE(PcMotionSimulator::IsTurned());
  EXPECT_EQ(The("SuccessIcon")->Angle(), 0);
}

TEST_F(MotionTest, LeavingInMidTurnSpoilsNothingForTheNextScene) {
  Play("");
  OpenFan();
  Click("PcMotionMenu/pc_turn_right");
  Advance(0.25);
  // The scene goes while the turn is unfinished, so no end of the animation is left to put the
  // camera and the readings back.
  Destroy(scene);
  Step();
  EXPECT_EQ(CameraAngle(), 0);
  LoadSceneHidden("content/scenes/splash.yaml");
  EXPECT_EQ(DeviceMotion::Orientation(), Portrait);
  EXPECT_EQ(DeviceMotion::Acceleration(), Vec3(0, -1));
}

TEST_F(MotionTest, TheCardStylesApplyTheTurnOnceAndPutTheCardAway) {
  Play("");
  for (const auto style : {PcMotionFeedback::Style::Rotate, PcMotionFeedback::Style::Tilt}) {
    const auto feedback = PcMotionFeedback::Create(menu, style);
    int applied = 0;
    const float seconds = feedback->PlayTurn(Portrait, LandscapeLeft, [&] { ++applied; });
    Advance(0.15);
    EXPECT_GT(DeltaAngle(0, feedback->Find("PlayArea")->LocalAngle()), 5);
    EXPECT_EQ(applied, 0);
    // This wait comes on top of the 0.15 seconds already gone, so it passes the end of the turn; a
    // second call of the callback would show in the count.
    Advance(seconds);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(feedback->IsPlaying() || feedback->Find("Dim")->IsActiveSelf());
  }
}

TEST_F(DeviceRotationTest, BetweenTwoOrientationsTheLastOneHolds) {
  struct Sensor : IAccelerometer {
    Vec3 Acceleration() override { return value; }
    Vec3 value;
  };
  Sensor& sensor = Wire<IAccelerometer, Sensor>();
  // The order matters, as each unclear reading keeps the result of the row before: (0.6, -0.9)
  // leaves Portrait and (-0.6, 0.9) leaves FaceUp, while (0.5, 0.9) is clear enough to change it.
  const std::pair<Vec3, DeviceOrientation> steps[] = {
      {{0, 0, 0}, Unknown},         {{0, -1, 0}, Portrait},
      {{0.6f, -0.9f, 0}, Portrait}, {{0, 0, -1}, FaceUp},
      {{-0.6f, 0.9f, 0}, FaceUp},   {{0.5f, 0.9f, 0}, PortraitUpsideDown},
      {{-1, 0, 0}, LandscapeLeft},  {{0.85f, 0, 0}, LandscapeRight}};
  for (const auto& [acceleration, orientation] : steps) {
    sensor.value = acceleration;
    EXPECT_EQ(DeviceRotation::GetOrientationFromAcceleration(), orientation);
  }
  // The sensor still holds the last row, (0.85, 0, 0). The roll comes from its direction and not
  // its strength, hence 90.
  EXPECT_NEAR(DeviceRotation::GetPortraitRollDegreesFromAcceleration(), 90, 1e-3);
}

}  // namespace
}  // namespace pondero

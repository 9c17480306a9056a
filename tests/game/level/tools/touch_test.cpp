/*
 * Checks the tools worked by touch: touchers and togglers, keyboards, a page changer and a timer.
 * Most tests load a small scene, watch events, play taps or drags and compare the exact list of
 * what was heard, so an extra or missing event fails as much as a wrong order. The keyboard tests
 * share a fixture whose keys are tapped by object name. What hangs on the desktop input, a slide
 * or a timer needs frames to pass before it is checked.
 */
#include "engine/text/world_text.h"
#include "game/level/tools/keyboards.h"
#include "game/level/tools/multi_touch.h"
#include "game/level/tools/page_changer.h"
#include "game/level/tools/timer_behaviour.h"
#include "tests/game/level/tools/tool_test.h"

namespace pondero {
namespace {

TEST_F(ToolTest, ATouchersEventsComeInOrder) {
  // The zone's larger collider lies over the same spot, yet it must not keep the touches from the
  // toggler.
  Load("/a: {Toggler: , BounceOnTouch: }\n/zone: {TriggerEmitter: , BoxCollider: 4}");
  const auto a = The<Toggler>("a");
  Watch(a->onEnter, "enter");
  Watch(a->onPress, "press");
  Watch(a->onRelease, "release");
  Watch(a->onValueChanged, "on");
  Watch(a->onClick, "click");
  Watch(a->onExit, "exit");

  Tap("a");
  EXPECT_THAT(Heard(), ElementsAre("enter", "press", "release", "on true", "click"));
  EXPECT_GT(a->Scale().x, 1);
  // No second "enter" comes, since the pointer has not left the object since the first tap.
  Tap("a");
  EXPECT_THAT(Heard(), ElementsAre("press", "release", "on false", "click"));
  // Leaving before the release gives up the tap: "exit" comes first, and there is neither a click
  // nor a change of value.
  Drag({0, 0}, {2, 0});
  EXPECT_THAT(Heard(), ElementsAre("press", "exit", "release"));
  EXPECT_NEAR(a->Scale().x, 1, 1e-5);

  a->Deactivate();
  Tap("a");
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(ToolTest, TheMouseControlsWheelTakesNoTap) {
  Load("/a: {Toucher: }");
  const auto a = The<Toucher>("a");
  Watch(a->onPress, "press");
  Watch(a->onRelease, "release");
  Watch(a->onClick, "click");
  auto& desktop = Wire<IDesktopInput, FakeDesktop>();
  // Pressed until the wheel opened, and let go after a slide, or away from its entry: the press
  // ends once the wheel has closed with no finger left on it.
  Press({0, 0});
  desktop.menuOpen = true;
  // With the wheel open, lifting the finger does not end the press, so no release is heard yet.
  Release({0, 0});
  EXPECT_THAT(Heard(), ElementsAre("press"));
  desktop.menuOpen = false;
  Step();
  EXPECT_THAT(Heard(), ElementsAre("release"));
  Tap("a");
  EXPECT_THAT(Heard(), ElementsAre("press", "release", "click"));
  // Let go on its entry to hold it, it is pressed on under the finger left there, until that is
  // lifted.
  Press({0, 0});
  desktop.menuOpen = true;
  Release({0, 0});
  desktop.menuOpen = false;
  desktop.held = true;
  Step();
  // A second frame shows that the hold lasts, and is not just a release that comes a frame late.
  Step();
  EXPECT_TRUE(a->IsPressing());
  desktop.held = false;
  Step();
  // The press ends without a click, since the object was held and not tapped.
  EXPECT_THAT(Heard(), ElementsAre("press", "release"));
}

TEST_F(ToolTest, TheUiShieldsTheTools) {
  Load(R"(
/a: {Toucher: , BoxCollider: 4}
/hud: {Canvas: , /panel: {Rect: {size: [100, 100]}, Image: {takesHits: true}}})");
  const auto a = The<Toucher>("a");
  Watch(a->onPress, "press");
  Watch(a->onRelease, "release");
  Tap("a");
  EXPECT_THAT(Heard(), IsEmpty());
  // A press let go over the UI ends all the same, or it would be charged to the next.
  Drag({1, 1}, {0, 0});
  EXPECT_THAT(Heard(), ElementsAre("press", "release"));
  EXPECT_FALSE(a->IsPressing());
  // Switched off by its own press, it is pressed no more once let go, and tells nothing more.
  a->onPress.Subscribe([&] { a->Deactivate(); });
  Drag({1, 1}, {0, 0});
  EXPECT_THAT(Heard(), ElementsAre("press"));
  EXPECT_FALSE(a->IsPressing());
}

TEST_F(ToolTest, ActivityCachedBeforeTheFirstShowingSurvivesIt) {
  Load("/a: {active: false, Toucher: }\n/b: {Toucher: {isActive: false}}");
  const auto a = The<Toucher>("a"), b = The<Toucher>("b");
  Watch(a->onActivated, "a on");
  Watch(b->onDeactivated, "b off");
  // The state is cached while the object has not been shown yet. If the first Show cached it anew,
  // it would find the tool already deactivated, and the reset would not raise "a on".
  a->SetCachedActivityStatus();
  a->Deactivate();
  a->Show();
  b->Activate();
  a->ResetActivityStatus();
  // Nothing was cached by hand here, so the reset goes back to the isActive: false of the scene.
  b->ResetActivityStatus();
  EXPECT_THAT(Heard(), ElementsAre("a on", "b off"));
}

TEST_F(ToolTest, AMultiTouchToucherFollowsItsOwnFinger) {
  Load("/a: {ToucherMultiTouch: }");
  const auto a = The<ToucherMultiTouch>("a");
  Watch(a->onPress, "press");
  Watch(a->onRelease, "release");
  Press({2, 0}, 1);
  Press({0, 0}, 2);
  Press({0, 0}, 3);
  // The tool has gone over to finger 3, the last one pressed on it, so lifting fingers 2 and 1
  // ends nothing.
  Release({0, 0}, 2);
  Release({2, 0}, 1);
  EXPECT_THAT(Heard(), ElementsAre("press", "press"));
  // The release counts although finger 3 is lifted away from the object.
  Release({2, 0}, 3);
  EXPECT_THAT(Heard(), ElementsAre("release"));

  auto& desktop = Wire<IDesktopInput, FakeDesktop>();
  desktop.held = true;
  // The finger is lifted at once, but the release waits until the desktop input no longer holds
  // the object.
  Tap("a");
  EXPECT_THAT(Heard(), ElementsAre("press"));
  desktop.held = false;
  Step();
  EXPECT_THAT(Heard(), ElementsAre("release"));
}

// Builds a keyboard on the root of a scene with the children it works with, and types on it by
// tapping them.
class KeyboardTest : public ToolTest {
 protected:
  // The keyboard's own YAML goes first, as a component of the root. One key has its text on a
  // child and the other on itself, so both ways of finding a key's character are tried.
  void LoadKeys(std::string_view keyboard) {
    Load(std::string(keyboard) + R"(
/inputText: {at: [0, 3], WorldText: }
/keyboardLetters:
  /seven: {at: [-2, 0], Toucher: , BoxCollider: 1, /face: {WorldText: "7"}}
  /x: {at: [0, 0], Toucher: , BoxCollider: 1, WorldText: X}
/keyboardSubmit: {at: [-2, -2], Toucher: }
/keyboardReset: {at: [2, -2], Toucher: })");
  }
  // Each key is tapped at its own position, so the keys must not overlap.
  void Type(std::initializer_list<std::string_view> keys) {
    for (auto key : keys) Tap(key);
  }
};

TEST_F(KeyboardTest, Numbers) {
  LoadKeys("NumberKeyboard: 2");
  const auto keyboard = scene->Get<NumberKeyboard>();
  Watch(keyboard->onSubmit, "submit");
  // Submitting nothing raises no event, the letter key is ignored, and the third seven goes past
  // the limit of 2, which leaves 77.
  Type({"keyboardSubmit", "seven", "x", "seven", "seven", "keyboardSubmit"});
  Type({"keyboardReset", "seven", "keyboardSubmit"});
  // With the count at 0, nine sevens and a submit raise no further event.
  keyboard->allowedDigitCount = 0;
  for (int i = 0; i < 9; ++i) Tap("seven");
  Tap("keyboardSubmit");
  EXPECT_THAT(Heard(), ElementsAre("submit 77", "submit 7"));
}

TEST_F(KeyboardTest, Letters) {
  LoadKeys("LetterKeyboard: {isLowercase: true}");
  const auto keyboard = scene->Get<LetterKeyboard>();
  Watch(keyboard->onSubmit, "submit");
  // The first x is wiped by the reset. The key shows a capital X, but isLowercase types it as x.
  Type({"x", "keyboardReset", "seven", "x", "keyboardSubmit"});
  keyboard->onlySingleLetter = true;
  Type({"x", "keyboardSubmit"});
  EXPECT_THAT(Heard(), ElementsAre("submit 7x", "submit x"));
}

TEST_F(KeyboardTest, ASelectorStaysInItsRange) {
  LoadKeys("NumberSelector: {initialValue: 99, plus: seven, minus: x, submit: keyboardSubmit}");
  Watch(scene->Get<NumberSelector>()->onSubmit, "submit");
  // Plus leaves 99 as it is. Had it gone on to 100, the minus would give 99 and not 98.
  Type({"seven", "x", "keyboardSubmit"});
  EXPECT_THAT(Heard(), ElementsAre("submit 98"));
  EXPECT_EQ(The<WorldText>("inputText")->text, "98");
}

TEST_F(KeyboardTest, Tiles) {
  Load(R"(
KeyboardWithDragger: NO
/inputText: {WorldText: }
/inputArea: {at: [0, 2], TriggerEmitter: }
/keyboardItems:
  /n: {at: [-1, 0], Dragger: , WorldText: N}
  /o: {at: [1, 0], Dragger: , WorldText: O}
/keyboardReset: {at: [0, -2], Toucher: })");
  Watch(scene->Get<KeyboardWithDragger>()->onChange, "correct");
  // With O first the word is wrong. The reset also puts the tile back at (1, 0), where the last
  // drag picks it up again.
  Drag({1, 0}, {0, 2});
  Tap("keyboardReset");
  Drag({-1, 0}, {0, 2});
  Drag({1, 0}, {0, 2});
  EXPECT_THAT(Heard(), ElementsAre("correct false", "correct false", "correct true"));
}

TEST_F(ToolTest, PagesSlideOneAtATime) {
  Load(R"(
PageChanger: {totalPageCount: 3, initialPageNo: 7}
/pagesHolder:
/leftButton: {at: [-2, 0], Toucher: }
/rightButton: {at: [2, 0], Toucher: }
/upButton: {at: [0, 2], Toucher: })");
  const auto changer = scene->Get<PageChanger>();
  Watch(changer->onPageChanged, "page");
  EXPECT_FALSE(The("rightButton")->IsActiveSelf());
  EXPECT_FALSE(The("upButton")->IsActiveSelf());
  // Page 7 of 3 is taken as page 3, the last, so moving on raises nothing and the right button
  // starts hidden.
  changer->MovePage(true);
  Tap("leftButton");
  // This tap comes during the slide and is dropped, or the changer would end up on page 1.
  Tap("leftButton");
  Advance(1);
  EXPECT_THAT(Heard(), ElementsAre("page 2"));
  EXPECT_THAT(The("pagesHolder"), At(-5.2f, 0));
  EXPECT_TRUE(The("rightButton")->IsActiveSelf());
}

TEST_F(ToolTest, ATimerPausesResumesAndCanBeRestartedByItsOwnEnd) {
  Load("TimerBehaviour:");
  const auto timer = scene->Get<TimerBehaviour>();
  int rings = 0;
  timer->StartTimer(1, [&] { rings += 100; });
  Advance(0.5);
  timer->Deactivate();
  // These 2 seconds would ring the first timer if it did not pause while inactive.
  Advance(2);
  timer->Activate();
  timer->StopTimer();
  // With true it goes on with the 0.5 seconds left over, not with 9. Its end starts a timer of 1
  // second, so the ring comes after 1.5 seconds: not yet at 1.4, but once by 4.4.
  timer->StartTimer(9, [&] { timer->StartTimer(1, [&] { ++rings; }); }, true);
  Advance(1.4);
  EXPECT_EQ(rings, 0);
  Advance(3);
  EXPECT_EQ(rings, 1);
}

}  // namespace
}  // namespace pondero

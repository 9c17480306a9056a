/*
 * Drives pointer and key events through the input system and checks who hears them, in what order,
 * and what counts as a click. Scenes are built from short YAML texts, events are queued with Push
 * or played with Send, Tap and Drag, and Ear writes down each call it receives. Comparing that
 * record as one string checks order, repeats and omissions together.
 */
#include "engine/input/picking.h"
#include "engine/input/pointer_handler.h"
#include "engine/ui/button.h"
#include "tests/support/gestures.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Appends a word for each pointer or drag call. The trailing space in every word lets tests
// compare whole sequences, and std::exchange empties the record between phases.
class Ear : public Component, public IPointerHandler, public IDragHandler {
 public:
  bool everyFinger = false, destroysOnPress = false;
  FIELDS(Component, everyFinger, destroysOnPress)
  std::string heard;

  void OnPointerEnter(const Pointer&) override { heard += "enter "; }
  void OnPointerExit(const Pointer&) override { heard += "exit "; }
  void OnPointerDown(const Pointer&) override {
    // Written before the destruction below, after which no member may be touched.
    heard += "down ";
    if (destroysOnPress) DestroyNow(this);
  }
  void OnPointerHeld(const Pointer&) override { heard += "held "; }
  void OnPointerClick(const Pointer&) override { heard += "click "; }
  void OnPointerUp(const Pointer&) override { heard += "up "; }
  void OnPointerCancel(const Pointer&) override { heard += "cancel "; }
  void OnBeginDrag(const Pointer&) override { heard += "begin "; }
  void OnEndDrag(const Pointer&) override { heard += "end "; }
  bool HearsEveryFinger() const override { return everyFinger; }
};
REGISTER_COMPONENT(Ear);

using InputTest = GestureTest;

TEST_F(InputTest, APressAndReleaseInOneFrameAreBothSeenByEveryHandler) {
  const auto ears = Build("{BoxCollider: {size: 1}, Ear: , Ear 2: }")->GetAll<Ear>();
  // Both events are queued before any frame runs. The press is reported in the first frame and the
  // release in the second, so a quick tap loses neither.
  Input::Push(input::PointerDown{At({0, 0})});
  Input::Push(input::PointerUp{At({0, 0})});
  Step();
  EXPECT_TRUE(Input::PointerWentDown());
  Step();
  EXPECT_TRUE(Input::PointerWentUp());
  EXPECT_EQ(ears[0]->heard, "enter down click up ");
  EXPECT_EQ(ears[1]->heard, ears[0]->heard);
}

TEST_F(InputTest, APressThatEndsElsewhereOrIsCancelledIsNoClick) {
  const auto ear = Build("{BoxCollider: {size: 1}, Ear: }")->Get<Ear>();
  Send(input::PointerDown{At({0, 0})});
  // This extra frame, with the finger resting, gives the first "held". Moving two units leaves the
  // box of size 1, which brings "exit" and starts the drag, and the release there gives "up" and
  // "end" without "click".
  Step();
  Send(input::PointerMove{At({2, 0})});
  Send(input::PointerUp{At({2, 0})});
  EXPECT_EQ(std::exchange(ear->heard, ""), "enter down held exit begin held up end ");

  Send(input::PointerDown{At({0, 0})});
  // A cancel takes the place of "up" and "click", and leaves no pointer down.
  Send(input::PointerCancel{});
  EXPECT_EQ(ear->heard, "enter down cancel ");
  EXPECT_FALSE(Input::IsPointerDown());
}

TEST_F(InputTest, TheTopListeningColliderIsPickedThroughATurnedCamera) {
  const auto scene = Build(R"(
    /camera: {Camera: 2.5, angle: 90}
    /raised: {at: [1, 0], Sprite: {order: 1}, BoxCollider: {size: 1}, Ear: }
    /later: {at: [1, 0], Sprite: , BoxCollider: {size: 1}, Ear: }
    /zone: {at: [1, 0, -5], BoxCollider: {size: 1}})");
  // With 2.5 units over the 960 pixels from centre to edge, 384 pixels are one unit. The camera's
  // quarter turn makes that a step along the world's x axis, to where the colliders stand. The
  // zone is nearest, but nothing on it listens, so it is passed over.
  const Vec2 point{540, 960 - 384};
  EXPECT_EQ(Pick(point).object, scene->Find("raised"));
  // Depth outweighs sprite order: at -1 this object beats the one with order 1.
  scene->Find("later")->SetZ(-1);
  EXPECT_EQ(Pick(point).object, scene->Find("later"));
  EXPECT_FALSE(Pick({540, 960}).object);
}

TEST_F(InputTest, OnlyUiThatTakesHitsBlocksTheWorld) {
  const auto scene = Build(R"(
    /thing: {BoxCollider: {size: 1}, Ear: }
    /ui: {Canvas: , /paper: {Image: }})");
  const auto ear = scene->GetInChildren<Ear>();
  Tap(At({0, 0}));
  EXPECT_FALSE(Input::IsPointerOverUi());
  EXPECT_EQ(std::exchange(ear->heard, ""), "enter down click up ");

  Build("{Canvas: , Image: {takesHits: true}}");
  Tap(At({0, 0}));
  EXPECT_TRUE(Input::IsPointerOverUi());
  // The ear was still entered from the first tap, so the covering image brings it an "exit" and
  // nothing of the new press.
  EXPECT_EQ(ear->heard, "exit ");
}

TEST_F(InputTest, ALaterFingerReachesOnlyThoseWhoAskForIt) {
  // The bare "true" fills the first listed field, everyFinger. Finger 7 lands outside the box and
  // stays the main pointer, so finger 8 is heard by the second ear alone, without an "enter".
  const auto ears = Build("{BoxCollider: {size: 1}, Ear: , Ear 2: true}")->GetAll<Ear>();
  Send(input::PointerDown{At({2, 2}), 7});
  Send(input::PointerDown{At({0, 0}), 8});
  EXPECT_EQ(Input::Touches().Count(), 2);
  EXPECT_EQ(Input::PointerPosition(), At({2, 2}));
  Send(input::PointerUp{At({0, 0}), 8});
  EXPECT_EQ(ears[0]->heard, "");
  EXPECT_EQ(ears[1]->heard, "down click up ");
}

TEST_F(InputTest, AHandlerMayDestroyItsObjectInMidPress) {
  const auto scene =
      Build("/thing: {BoxCollider: {size: 1}, Ear: {destroysOnPress: true}, Ear 2: }");
  // The drag goes on to move and release after the press has destroyed its target, and a second
  // ear on the same object was due the same press.
  Drag(At({0, 0}), At({1, 0}));
  EXPECT_EQ(scene->ChildCount(), 0);
}

// A dialog's button that closes it, clicked twice in a hurry: the second click is the dialog's
// too, and lands on nothing of what it uncovered, as a price beneath a store's Buy. One made once
// a double click's time is over, or far off, is a click of its own, and so is a second on a
// button that stays.
TEST_F(InputTest, TheSecondClickOnAButtonThatWentAwayLandsOnNothingBeneath) {
  struct Case {
    const char* what;
    bool closes;
    double gap;
    Vec2 second;
    int beneathClicks, buttonClicks;
  };
  const Vec2 first{540, 960};
  // An offset of (20, 10), about 22 pixels, still belongs to the double click, while 300 pixels do
  // not. In time, 0.15 s is within it and 0.4 s is past it.
  const Case cases[] = {
      {"at once", true, 0, first, 0, 1},
      {"a double click", true, 0.15, first + Vec2(20, 10), 0, 1},
      {"later", true, 0.4, first, 1, 1},
      {"far off", true, 0.15, first + Vec2(0, 300), 1, 1},
      {"on a button that stays", false, 0.15, first, 0, 2},
  };
  for (const auto& [what, closes, gap, second, beneathClicks, buttonClicks] : cases) {
    SCOPED_TRACE(what);
    const Ref<Object> ui = Build("{Canvas: , /beneath: {Button: }, /dialog: {Button: }}");
    const Ref<Object> dialog = ui->Find("dialog");
    int beneath = 0, button = 0;
    ui->Find("beneath")->Get<Button>()->onClick.Subscribe([&] { ++beneath; });
    dialog->Get<Button>()->onClick.Subscribe([&, closes] {
      ++button;
      if (closes) dialog->Hide();
    });
    Tap(first);
    Advance(gap);
    Tap(second);
    EXPECT_EQ(beneath, beneathClicks);
    EXPECT_EQ(button, buttonClicks);
    // Removing the scene and letting a second pass keeps one case's clicks from pairing with the
    // next one's.
    Destroy(ui);
    Advance(1);
  }
}

TEST_F(InputTest, AHeldKeyRepeatsAsKeystrokesButGoesDownOnce) {
  Send(input::KeyDown{Key::Escape});
  EXPECT_TRUE(Input::KeyWentDown(Key::Escape));
  Input::Push(input::Text{"é"});
  // With no key up in between, this is a repeat: a new keystroke, but not a new press. The text
  // queued before it in the same frame comes first in the list.
  Send(input::KeyDown{Key::Escape});
  EXPECT_FALSE(Input::KeyWentDown(Key::Escape));
  EXPECT_THAT(Input::Keystrokes(), ElementsAre(Keystroke("é"), Keystroke(Key::Escape)));
}

}  // namespace
}  // namespace engine

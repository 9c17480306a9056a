/*
 * Holds the mouse down on a level's tools and checks the wheel that opens there. A sideways slide
 * pinches, another entry leaves fingers behind as marks, and a move made before the wheel opens is
 * a plain drag. Fingers left behind outlast the gesture, so later clicks in the same test act on
 * them until something lets go.
 */
#include "engine/render/screen.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/tools/multi_touch.h"
#include "tests/game/desktop/controls_test.h"

namespace pondero {
namespace {

using PcMouseInput::Mode;

// The pincher's limits are wide enough that the scales expected below, from 0.125 to 8, come from
// the slide and not from them.
constexpr auto kTools = R"(
/balloon: {at: [0, 2], Pincher: {scaleMin: 0.01, scaleMax: 100}}
/left: {at: [-1.5, 0], ToucherMultiTouch: }
/right: {at: [1.5, 0], ToucherMultiTouch: }
/box: {at: [0, -2], Dragger: })";

class RadialMenuTest : public ControlsTest {
 protected:
  // The hold of 0.6 seconds opens the wheel before the pointer moves; moving sooner would drag the
  // thing instead.
  void UseWheel(std::string_view thing, Vec2 slide) {
    const Vec2 point = At(The(thing));
    PressFor(point, 0.6);
    Send(input::PointerMove{point + slide});
    Advance(0.2);
    Send(input::PointerUp{point + slide});
    Advance(0.3);
  }
  bool IsPressed(std::string_view thing) {
    return The(thing)->Get<ToucherMultiTouch>()->IsPressing();
  }
};

TEST_F(RadialMenuTest, ASidewaysSlideBeyondTheDeadZonePinches) {
  // 25 is within the dead zone, and (-100, -110) is more upright than sideways, so both leave the
  // scale at 1. The scales for 126 and 226 fit 2 to the power of 3 * (slide - 26) / 200, which
  // gives 2.83 and 8. At -400 the scale stops at an eighth, and at 700 the slide is too far out to
  // pinch.
  const std::pair<Vec2, float> cases[] = {{{25, 0}, 1},       {{-100, -110}, 1},  {{226, 0}, 8},
                                          {{-400, 0}, .125f}, {{126, 40}, 2.83f}, {{700, 0}, 1}};
  for (const auto& [slide, scale] : cases) {
    Play(kTools);
    UseWheel("balloon", slide);
    EXPECT_NEAR(The("balloon")->Scale().x, scale, 0.01f) << slide.x;
    EXPECT_EQ(PcMouseInput::Current(), Mode::None);
  }
}

// By a side of the view the track is shorter, so that its end is seen and can be reached with a
// pointer that stops at the edge of the screen.
TEST_F(RadialMenuTest, NearASideTheTrackEndsInTheView) {
  const std::pair<float, float> cases[] = {{-2, .125f}, {2, 8}};
  for (const auto& [x, scale] : cases) {
    Play(fmt::format("/balloon: {{at: [{}, 1], Pincher: {{scaleMin: 0.01, scaleMax: 100}}}}", x));
    const Vec2 point = At(The("balloon"));
    PressFor(point, 0.6);
    const Box view = Box::Around({}, Screen::kSize);  // as the controls measure
    for (const char* end : {"Smaller", "Bigger"}) {
      const Box box = PcControlsUi::BoxOf(menu->GetObject()->Find(end));
      EXPECT_TRUE(view.Contains(box.min) && view.Contains(box.max)) << x << end;
    }
    // The outermost columns a pointer can reach are 0 and the width less 1; the full scale must be
    // had even there.
    const float edge = x < 0 ? 0 : Screen::kWidth - 1;
    Send(input::PointerMove{{edge, point.y}});
    Advance(0.2);
    Send(input::PointerUp{{edge, point.y}});
    Advance(0.3);
    EXPECT_NEAR(The("balloon")->Scale().x, scale, 0.01f) << x;
  }
}

TEST_F(RadialMenuTest, ADragMovesTheThingUnlessTheWheelHasOpened) {
  Play(kTools);
  UseWheel("box", {192, 0});
  EXPECT_NEAR(The("box")->Position().x, 0, 0.01f);

  // Moving after 0.3 seconds starts a drag, and holding on for another second must not open the
  // wheel. The 192 units across the screen move the box by 1 in the world.
  const Vec2 box = At(The("box"));
  PressFor(box, 0.3);
  Send(input::PointerMove{box + Vec2(192, 0)});
  Advance(1);
  EXPECT_FALSE(PcMouseInput::IsMenuOpen());
  EXPECT_NEAR(The("box")->Position().x, 1, 0.01f);
}

TEST_F(RadialMenuTest, TheEntryLeavesFingersBehindUntilAMarkIsClicked) {
  Play(kTools);
  // The entry leaves a finger on the left toucher, and each click that follows adds one, on a
  // thing or on empty ground. That makes three marks.
  UseWheel("left", {0, 150});
  Click("right");
  Tap(At(Vec2(2, 3)));
  EXPECT_TRUE(IsPressed("left") && IsPressed("right"));
  EXPECT_EQ(The("Held")->ChildCount(), 3);
  EXPECT_TRUE(Shows("MouseMode"));

  Drag(At(The("left")), At(Vec2(-1.5f, 1)));
  EXPECT_TRUE(IsPressed("left")) << "a drag from a mark is no click";
  // A finger goes with the thing it rests on, so the marks fall from three to two.
  Destroy(The("right"));
  Advance(0.3);
  EXPECT_EQ(The("Held")->ChildCount(), 2);

  // This is the place of the mark on empty ground; clicking one mark lifts all the fingers.
  Tap(At(Vec2(2, 3)));
  Advance(0.3);
  EXPECT_FALSE(IsPressed("left") || Shows("MouseMode"));
  EXPECT_EQ(The("Held")->ChildCount(), 0);
}

TEST_F(RadialMenuTest, EscapeAndTheEndOfTheStageLetGo) {
  Play(kTools);
  UseWheel("left", {0, 150});
  EXPECT_TRUE(UIManager::IsBackButtonBlocked());
  Strike(Key::Escape);
  Step();
  EXPECT_FALSE(IsPressed("left") || UIManager::IsBackButtonBlocked());

  UseWheel("left", {0, 150});
  The("SuccessIcon")->Show();
  Advance(0.3);
  EXPECT_FALSE(IsPressed("left"));
}

TEST_F(RadialMenuTest, ItKeepsOffButtonsAndClosesUnderAPopup) {
  Play(kTools);
  for (const Vec2 point : {At(screen->Find("HintsButton")), At(The("PcMotionButton"))}) {
    // A second is longer than the wheel needs over a tool, so the button is what keeps it shut.
    PressFor(point, 1);
    EXPECT_FALSE(PcMouseInput::IsMenuOpen());
    // Ends the press without a release, so that the button is not clicked.
    Send(input::PointerCancel{});
  }
  PressFor(At(The("balloon")), 1);
  ASSERT_TRUE(PcMouseInput::IsMenuOpen());
  screen->Find("popup")->Show();
  Step(2);
  EXPECT_FALSE(PcMouseInput::IsMenuOpen() || Shows("PcMotionButton"));
}

}  // namespace
}  // namespace pondero

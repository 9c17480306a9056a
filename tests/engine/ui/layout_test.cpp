/*
 * Checks where layouts put their rects, by building a canvas from scene text and comparing boxes
 * in whole screen pixels. Show builds and runs a frame, after which Where gives the box of a rect
 * found by its name. Further tests then change the tree or the reading direction, run another
 * frame and compare again. Names are looked up under the canvas shown last, and the reading
 * direction is set for all, so tests that turn it leave it at left to right.
 */
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/stack.h"
#include "engine/ui/mirrored.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class LayoutTest : public EngineTest {
 protected:
  // The frame lets the layouts do their work before the first question.
  void Show(const std::string& children) {
    _canvas = Build("{Canvas: , " + children + "}");
    Step();
  }
  Ref<Rect> RectOf(std::string_view name) { return Rect::Of(_canvas->Find(name)); }

  // "left bottom width height" on the screen.
  std::string Where(std::string_view name) {
    const Ref<Rect> rect = RectOf(name);
    // Goes through the world and the camera rather than reading the rect's own numbers, so an
    // error in either step shows. Rounding hides what floats leave over.
    const Box box =
        (Camera::Main()->WorldToScreen() * rect->LocalToWorld()).Bounds(rect->LocalBox());
    return fmt::format("{} {} {} {}", RoundToInt(box.min.x), RoundToInt(box.min.y),
                       RoundToInt(box.Width()), RoundToInt(box.Height()));
  }

  // The same box, seen in a mirror at this distance from the left of the screen.
  static std::string Mirrored(std::string_view where, int middle) {
    int left = 0, bottom = 0, width = 0, height = 0;
    EXPECT_EQ(
        std::sscanf(std::string(where).c_str(), "%d %d %d %d", &left, &bottom, &width, &height), 4);
    // The right edge becomes the left one: a box from 10 to 30, mirrored at 50, starts at 100 - 10
    // - 20, which is 70.
    return fmt::format("{} {} {} {}", 2 * middle - left - width, bottom, width, height);
  }

  Ref<Object> _canvas;
};

TEST_F(LayoutTest, AnchorsPlaceARectWhereverTheCameraLooks) {
  // The camera is moved, turned and zoomed, yet the canvas has to fill the screen just the same.
  Build("{Camera: 2, at: [3, 1], angle: 30}");
  // Margins run left, top, right, bottom, so the second case is 1080 - 10 - 30 wide and starts 40
  // up. In the third the middle of the rect is 120 below the top edge, hence 1920 - 120 - 80 for
  // its bottom. Four bare numbers are the anchors' corners as shares of the parent.
  const std::pair<const char*, const char*> cases[] = {
      {"fill", "0 0 1080 1920"},
      {"{anchor: fill, margin: [10, 20, 30, 40]}", "10 40 1040 1860"},
      {"{anchor: top, at: [0, -120], size: [600, 160]}", "240 1720 600 160"},
      {"{anchor: bottom-right, pivot: bottom-right, size: 50}", "1030 0 50 50"},
      {"{anchor: fill-top, size: 200, margin: [40, 0]}", "40 1720 1000 200"},
      {"[0.5, 0, 1, 0.25]", "540 0 540 480"},
  };
  for (const auto& [rect, expected] : cases) {
    Show(fmt::format("/group: {{/a: {{Rect: {}}}}}", rect));
    EXPECT_EQ(Where("a"), expected) << rect;
  }
  // An unknown anchor name fails the build instead of falling back to some default.
  EXPECT_THROW(Show("/a: {Rect: middle}"), ContentError);
}

TEST_F(LayoutTest, MovingResizingCloningAndReparentingAgree) {
  Show(R"(/box: {Rect: {size: 200}, /a: {Rect: {anchor: top-right, at: [-10, -10], size: 20}}},
          /wide: {Rect: {size: [800, 200]}})");
  RectOf("a")->SetLocalPosition(RectOf("a")->LocalPosition() + Vec2(5, 0));
  RectOf("box")->SetSize({400, 400});
  // Moving by the local position changes the anchored one along with it: -10 + 5.
  EXPECT_EQ(RectOf("a")->AnchoredPosition(), Vec2(-5, -10));
  // The corner of the grown box is at (740, 1160), and the rect's middle keeps its (-5, -10) from
  // there.
  EXPECT_EQ(Where("a"), "725 1140 20 20");

  Clone(RectOf("a"), RectOf("wide"))->SetName("copy");
  // A clone keeps its anchored offset, now from the corner of `wide` at (940, 1060).
  EXPECT_EQ(Where("copy"), "925 1040 20 20");
  RectOf("a")->SetParent(RectOf("wide"));
  Step();
  // A change of parent keeps the place on the screen instead, unlike the clone.
  EXPECT_EQ(Where("a"), "725 1140 20 20");
}

TEST_F(LayoutTest, StacksNestFitAndSkipWhatIsHidden) {
  Show(
      R"(/column: {Rect: {size: 500}, Image: , Column: {spacing: 10, padding: 20, stretch: true}, FitContent: height,
            /row: {Rect: , Row: {spacing: 10}, FitContent: height,
              /a: {Rect: {size: [100, 60]}}, /b: {Rect: {size: 40}, LayoutItem: {grow: 1}}},
            /hidden: {Rect: , active: false},
            /badge: {Rect: , LayoutItem: {ignore: true}},
            /c: {Rect: {size: 90}}})");
  // The height is the padding of 20 twice, the row's 60, the spacing of 10 and the 90 of `c`;
  // neither `hidden` nor `badge` counts.
  EXPECT_EQ(Where("column"), "290 860 500 200");
  EXPECT_EQ(Where("a"), "310 980 100 60");
  // `b` grows into what the row has left: 500 - 40 of padding, less the 100 of `a` and the
  // spacing. Its height stays 40, centred in the row.
  EXPECT_EQ(Where("b"), "420 990 350 40");
  EXPECT_EQ(Where("c"), "310 880 460 90");

  RectOf("hidden")->Show();
  RebuildLayout(RectOf("column"));
  // The shown child adds 100 and one more spacing.
  EXPECT_EQ(RectOf("column")->Height(), 310);
}

// A frame gathers the layouts again only once the tree has changed its shape.
TEST_F(LayoutTest, EachFrameLaysOutWhatTheTreeHasBecome) {
  Show(R"(/column: {Rect: {size: 500}, Column: {spacing: 10}, FitContent: height,
            /a: {Rect: {size: 40}}, /b: {Rect: {size: 60}, active: false}},
          /box: {Rect: {size: 300}, /c: {Rect: {anchor: top-right, size: 20}}})");
  // Lists the children in their order in the tree, so a change of order shows even where the boxes
  // would agree.
  const auto layout = [&] {
    std::string all = Where("column");
    for (const Ref<Object>& child : _canvas->Find("column")->Children())
      all += fmt::format(", {} at {}", child->Name(), Where(child->Name()));
    return all;
  };
  // The changes build on one another, so their order matters: `d` is there when `a` goes last, and
  // `c` joins a column that already has three children.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a child shown", [&] { RectOf("b")->Show(); }},
      {"a child added", [&] { Rect::Create("d", _canvas->Find("column"), {100, 80}); }},
      {"children reordered", [&] { RectOf("a")->SetAsLastSibling(); }},
      {"a rect moved to another parent", [&] { RectOf("c")->SetParent(RectOf("column")); }},
      {"a child hidden", [&] { RectOf("a")->Hide(); }},
      {"the layout switched off, and a child added",
       [&] {
         // With the layout off, the new child has to stay where it was put, and the rebuild below
         // must not move it either.
         _canvas->Find("column")->Get<Column>()->SetEnabled(false);
         Rect::Create("e", _canvas->Find("column"), {100, 80}, {300, 0});
       }},
  };
  for (const auto& [change, make] : changes) {
    const std::string before = layout();
    make();
    Step();
    const std::string after = layout();
    // Makes sure that the change does show; otherwise the comparison after it would prove nothing.
    EXPECT_NE(after, before) << change;
    RebuildLayout(_canvas);
    // A full rebuild must find nothing left to do after the frame.
    EXPECT_EQ(layout(), after) << change;
  }
}

TEST_F(LayoutTest, AGridTakesAsManyColumnsAsFit) {
  Show(
      R"(/grid: {Rect: {size: 250}, Grid: {cell: 100, spacing: 10, align: top-left}, FitContent: height,
            /a: , /b: , /c: })");
  // Two cells and a spacing take 210 of the 250, and a third would need 320, so `c` begins the
  // second row.
  EXPECT_EQ(Where("b"), "525 965 100 100");
  EXPECT_EQ(Where("c"), "415 855 100 100");
}

TEST_F(LayoutTest, ALabelGrowsWithItsLinesOrElseShrinks) {
  Show(R"(/grows: {Rect: {size: [300, 60]}, Label: one two three four five six, FitContent: height},
          /shrinks: {Rect: {size: [300, 60]}, Label: one two three four five six})");
  const auto grows = RectOf("grows")->Get<Label>();
  // With its height free, the label gets taller and keeps its size of letters; the other has to
  // fit into 60 and takes smaller ones.
  EXPECT_GT(RectOf("grows")->Height(), 100);
  EXPECT_EQ(grows->FontSize(), grows->size);
  EXPECT_LT(RectOf("shrinks")->Get<Label>()->FontSize(), grows->size);
}

TEST_F(LayoutTest, WhatIsMirroredTakesTheOtherSideWhileTheInterfaceReadsRightToLeft) {
  const char* const rects[] = {
      "{anchor: left, at: [82, 8], size: 88}",
      "{anchor: fill, margin: [150, 10, 110, 26]}",
      "{anchor: top-right, pivot: [0.2, 1], at: [-10, -20], size: [300, 100]}",
      "{anchor: [0, 0, 0.3, 1], margin: [5, 0, 40, 0], at: [7, 3]}",
  };
  for (const char* rect : rects) {
    // The box to compare with is taken left to right.
    ReadingDirection::Set(false);
    Show(fmt::format(
        "/group: {{Rect: {{at: [-100, 0], size: [880, 136]}}, /a: {{Rect: {}, Mirrored: }}}}",
        rect));
    const std::string leftToRight = Where("a");
    ReadingDirection::Set(true);
    Step();
    // The mirror stands in the middle of the group, 100 left of the screen's 540, and not in the
    // middle of the screen.
    EXPECT_EQ(Where("a"), Mirrored(leftToRight, 440)) << rect;
    // Mirroring twice gives back what there was.
    ReadingDirection::Set(false);
    Step();
    // The same rect is turned back without being built again, so an error in undoing would be left
    // in its place.
    EXPECT_EQ(Where("a"), leftToRight) << rect;
  }
}

TEST_F(LayoutTest, AMirroredRowRunsTheOtherWayAndAFlippedArrowPointsOnwards) {
  const char* const scene =
      R"(/row: {Rect: {size: [340, 100]}, Row: {spacing: 20}, Mirrored: ,
            /a: {Rect: {size: 100}}, /b: {Rect: {size: 100}}, /c: {Rect: {size: 100}}},
          /grid: {Rect: {at: [0, -300], size: 210}, Grid: {cell: 100, spacing: 10, columns: 2}, Mirrored: ,
            /d: , /e: , /f: },
          /arrow: {Rect: {size: 50}, Mirrored: {flip: true}},
          /left: {Rect: {at: [0, 300], size: [400, 100]}, Row: {align: left}, Mirrored: , /g: {Rect: {size: 100}}},
          /padded: {Rect: {at: [0, 500], size: [300, 100]}, Column: {padding: [10, 0, 50, 0], align: left},
            Mirrored: , /h: {Rect: {size: 100}}},
          /hidden: {Rect: {anchor: left, size: 50}, Mirrored: , active: false})";
  Show(scene);
  // The three children and two spacings fill the row's 340, so turning it round swaps `a` and `c`
  // exactly.
  EXPECT_EQ(Where("a"), "370 910 100 100");
  EXPECT_EQ(Where("g"), "340 1210 100 100");
  EXPECT_EQ(Where("h"), "400 1410 100 100");
  ReadingDirection::Set(true);
  Step();
  EXPECT_EQ(Where("a"), "610 910 100 100");
  EXPECT_EQ(Where("c"), "370 910 100 100");
  EXPECT_EQ(Where("d"), "545 665 100 100");
  // The cell alone in the second row goes to the right as well, below `d`.
  EXPECT_EQ(Where("f"), "545 555 100 100");
  // What starts at the left starts at the right, and keeps its room from the edge.
  EXPECT_EQ(Where("g"), "640 1210 100 100");
  // The room of 10 on the left is now on the right: 690 - 10 - 100. Had the paddings not changed
  // sides, the 50 would count there.
  EXPECT_EQ(Where("h"), "580 1410 100 100");
  // Flipping turns the picture itself round, which moving a centred rect would not do.
  EXPECT_EQ(RectOf("arrow")->Scale().x, -1);

  // What is first shown later, or made anew, is mirrored from the start.
  RectOf("hidden")->Show();
  Step();
  // Its middle was on the left edge of the screen and is now on the right one, at 1080, so half of
  // it is outside.
  EXPECT_EQ(Where("hidden"), "1055 935 50 50");
  Show(scene);
  EXPECT_EQ(Where("a"), "610 910 100 100");
  ReadingDirection::Set(false);
  Step();
  // The new scene was built right to left and has never been seen the other way, yet it has to
  // find its way back to the places it was written with.
  EXPECT_EQ(Where("a"), "370 910 100 100");
  EXPECT_EQ(RectOf("arrow")->Scale().x, 1);
}

}  // namespace
}  // namespace engine

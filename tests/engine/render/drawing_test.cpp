/*
 * Renders small YAML scenes and checks the colour found at chosen world points, along with draw
 * ranks, coordinate mappings and the frame data behind the picture. A test builds its objects
 * through Scene, then changes them between calls of ColorAt, which takes a new screenshot on every
 * call and so sees the scene as it stands at that moment. The fixture paints the main camera's
 * background black, so an expected black means bare background. With the camera at rest the view
 * is 5.625 units wide and 10 high around the origin, and scenes and probe points are laid out to
 * fit it.
 */
#include "engine/base/strings.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/rounded_clip.h"
#include "engine/render/scene_frame.h"
#include "engine/render/screenshot.h"
#include "engine/render/shader_compiler_pages.h"
#include "engine/render/sprite.h"
#include "tests/support/engine_test.h"
#include "tests/support/resident_code.h"

namespace engine {
namespace {

constexpr Color kRed = Color::Rgb(0xFF0000), kGreen = Color::Rgb(0x00FF00),
                kBlue = Color::Rgb(0x0000FF);

// Compares the three colour channels and leaves alpha out. The tolerance of 0.04 is about 10 steps
// of 255, which absorbs rounding but still tells a quarter-lit grey from black.
MATCHER_P(Looks, color, "") {
  *result_listener << "is " << arg.r << ' ' << arg.g << ' ' << arg.b;
  const Color off = arg - color;
  return std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b)}) < 0.04f;
}

// Draws whatever a test tells it to.
class Sketch : public Renderer {
 public:
  // Must be set before the first frame is built: calling an empty std::function throws.
  std::function<void(DrawList&)> draw;
  void Draw(DrawList& list) const override { draw(list); }
};

class DrawingTest : public EngineTest {
 protected:
  DrawingTest() { Camera::Main()->background = Color::Black(); }

  // SQUARE, RED, GREEN and BLUE stand for those fields of a sprite.
  Ref<Object> Scene(std::string_view yaml) {
    // Plain case-sensitive replacement: lower-case names such as /red stay as they are, but an
    // upper-case RED anywhere in the text, even in a name, would be replaced as well.
    std::string text = ReplaceAll(yaml, "SQUARE", "image: 'content/art/shapes#square'");
    text = ReplaceAll(ReplaceAll(text, "RED", "color: '#f00'"), "GREEN", "color: '#0f0'");
    return Build(ReplaceAll(text, "BLUE", "color: '#00f'"));
  }

  // Each bitmap pixel stands for 8 by 8 screen pixels, 1/24 of a world unit with the camera at
  // rest, so probes need to keep about that far from an edge.
  static Color ColorAt(Vec2 worldPoint) {
    constexpr int kShrink = 8;
    const Vec2 point = Camera::Main()->WorldToScreen(worldPoint) / kShrink;
    const Bitmap view = Screenshot(Screen::kWidth / kShrink);
    // Screen y grows upward while bitmap rows count from the top, hence the subtraction. The world
    // origin is at screen (540, 960), so it reads column 67, row 120 of a 135 by 240 bitmap. A
    // point on the very bottom edge would give row 240, one past the last, so probes must lie
    // above it.
    return view.At(static_cast<int>(point.x), static_cast<int>(view.Height() - point.y));
  }
};

TEST_F(DrawingTest, SortsByLayerOrderAndTreeWithGroupsAsOne) {
  const Ref<Object> scene = Scene(R"(
    /group:
      SortingGroup:
      /red: {Sprite: {SQUARE, RED, order: 50}}
    /green: {Sprite: {SQUARE, GREEN}}
    /blue: {Sprite: {SQUARE, BLUE, order: 99, sortingLayer: BeforeDefault}})");
  // Checks the picture and DrawRank against each other, so the two cannot drift apart. The
  // comparison is "at least" because the loop also meets the name itself.
  const auto expectOnTop = [&](const char* name, Color color) {
    EXPECT_THAT(ColorAt({}), Looks(color)) << name;
    for (const char* other : {"red", "green", "blue"}) {
      EXPECT_GE(DrawRank(scene->Find(name)), DrawRank(scene->Find(other))) << name << other;
    }
  };
  // Red's order of 50 counts only inside its group, which as a whole stands at order 0 before
  // green in the tree. Blue's 99 does not help it either, since its sorting layer comes first.
  expectOnTop("green", kGreen);
  scene->Find("group")->SetAsLastSibling();
  expectOnTop("red", kRed);
  scene->Find("green")->Get<Sprite>()->order = 1;
  expectOnTop("green", kGreen);
  // Without the group, red's own order of 50 competes directly with green's 1.
  scene->Find("group")->Get<SortingGroup>()->SetEnabled(false);
  expectOnTop("red", kRed);
  scene->Find("blue")->Get<Sprite>()->sortingLayer = "UI";
  expectOnTop("blue", kBlue);
  // Blue is switched off by its flag and red by hiding its parent, which leaves green as the one
  // picture still drawn.
  scene->Find("blue")->Get<Sprite>()->forcedOff = true;
  scene->Find("group")->Hide();
  EXPECT_THAT(ColorAt({}), Looks(kGreen));
  EXPECT_THROW(Build("Sprite: {sortingLayer: Nowhere}"), ContentError);
}

TEST_F(DrawingTest, WhatIsLaidOnTopComesAboveItsEqualsUntilLaidInPlace) {
  const Ref<Object> scene = Scene(R"(
    /red: {Sprite: {SQUARE, RED}}
    /pile:
      SortingGroup:
      /green: {Sprite: {SQUARE, GREEN, order: 7}}
    /blue: {Sprite: {SQUARE, BLUE}}
    /above: {active: false, Sprite: {SQUARE, order: 1}})");
  const auto expectOnTop = [&](const char* name, Color color) {
    EXPECT_THAT(ColorAt({}), Looks(color)) << name;
    for (const char* other : {"red", "pile", "blue"}) {
      // The string_view makes this compare characters; two const char pointers would compare
      // addresses. Skipping the name itself is what allows the strict comparison below.
      if (other != std::string_view(name))
        EXPECT_GT(DrawRank(scene->Find(name)), DrawRank(scene->Find(other))) << name << other;
    }
  };
  // Green's order of 7 does not lift the pile above blue, because it counts only within the pile's
  // sorting group.
  expectOnTop("blue", kBlue);
  LayOnTop(scene->Find("red"));
  expectOnTop("red", kRed);
  // A group is laid as one, over what was laid before it; what lies inside keeps its own order.
  LayOnTop(scene->Find("pile"));
  expectOnTop("pile", kGreen);
  EXPECT_EQ(scene->Find("pile/green")->Get<Sprite>()->laid, 0);
  // Red is still laid on top from before, so taking the pile back uncovers red and not blue.
  LayInPlace(scene->Find("pile"));
  expectOnTop("red", kRed);
  LayInPlace(scene->Find("red"));
  expectOnTop("blue", kBlue);
  // A higher order still comes above whatever was laid.
  LayOnTop(scene->Find("red"));
  scene->Find("above")->Show();
  EXPECT_THAT(ColorAt({}), Looks(Color::White()));
}

// Laid on top with what it lies within, and then on its own, a thing is back in its place above
// the picture that holds it, not beneath it.
TEST_F(DrawingTest, WhatIsLaidInPlaceTakesThePlaceOfWhatItLiesWithin) {
  const Ref<Object> scene = Scene(R"(
    /park:
      Sprite: {SQUARE, GREEN, size: 3}
      /umbrella: {Sprite: {SQUARE, RED}}
    /blue: {Sprite: {SQUARE, BLUE}})");
  LayOnTop(scene->Find("park"));
  // Blue comes after the park in the tree and would cover it, so red here shows that the umbrella
  // rose together with the park.
  EXPECT_THAT(ColorAt({}), Looks(kRed));
  LayOnTop(scene->Find("park/umbrella"));
  LayInPlace(scene->Find("park/umbrella"));
  EXPECT_THAT(ColorAt({}), Looks(kRed));
  EXPECT_GT(DrawRank(scene->Find("park/umbrella")), DrawRank(scene->Find("park")));
}

TEST_F(DrawingTest, MasksShowInsideOrOutsideAndStayInTheirGroup) {
  const Ref<Object> scene = Scene(R"(
    /group:
      SortingGroup:
      /inside: {Sprite: {SQUARE, RED, size: 3, mask: inside}}
      /outside: {Sprite: {SQUARE, GREEN, size: 3, mask: outside}}
      /mask: {at: [1, 1], SpriteMask: {SQUARE}}
    /stranger: {Sprite: {SQUARE, BLUE, size: 3, mask: inside}}
    /plain: {at: [0, 3], Sprite: {SQUARE, BLUE}})");
  // All three large pictures cover this point. Green is cut away by the mask, and the stranger,
  // though last in the tree, shows nowhere because the mask belongs to the group and it has none
  // of its own.
  EXPECT_THAT(ColorAt({1, 1}), Looks(kRed));
  EXPECT_THAT(ColorAt({1, -1}), Looks(kGreen));
  EXPECT_THAT(ColorAt({0, 3}), Looks(kBlue));
  scene->GetInChildren<SpriteMask>()->SetEnabled(false);
  // With no mask in the group, "outside" holds everywhere, so green covers the whole square.
  EXPECT_THAT(ColorAt({1, 1}), Looks(kGreen));
  // Green is moved far out of view so that the red seen next can come only from the inside picture
  // under the mask that is switched on again.
  scene->Find("outside")->SetX(100);
  scene->GetInChildren<SpriteMask>()->SetEnabled(true);
  EXPECT_THAT(ColorAt({1, 1}), Looks(kRed));
}

// Masks are drawn through layers only as large as what they cover, several groups side by side in
// them: each must show what it covers and nothing beyond it, also once the layers have been let go
// while unused and made again.
TEST_F(DrawingTest, MasksOfAnySizeAndPlaceShowWhatTheyCover) {
  const Ref<Object> scene = Scene(R"(
    /small:
      SortingGroup:
      /inside: {at: [-1.5, 3], Sprite: {SQUARE, RED, size: 1, mask: inside}}
      /mask: {at: [-1.5, 3], SpriteMask: {SQUARE, size: 0.5}}
    /large:
      SortingGroup:
      /inside: {Sprite: {SQUARE, GREEN, size: [5, 4], mask: inside}}
      /corner: {at: [2.2, -1.2], Sprite: {SQUARE, BLUE, size: 0.4, mask: inside}}
      /mask: {at: [1, 0], SpriteMask: {SQUARE, size: 3}}
    /missed:
      SortingGroup:
      /inside: {at: [0, -4], Sprite: {SQUARE, BLUE, size: 1, mask: inside}}
      /mask: {at: [2, -4], SpriteMask: {SQUARE, size: 0.5}}
    /edge:
      SortingGroup:
      /outside: {at: [2.5, -2.5], Sprite: {SQUARE, BLUE, size: 2, mask: outside}}
      /mask: {at: [2.5, -2.5], SpriteMask: {SQUARE, size: 0.5}})");
  const auto expectColors = [&](std::string_view when) {
    // Points lie close to either side of a mask's edge. The small mask spans x from -1.75 to
    // -1.25, so -1.1 is still on the red picture but must be black; the large one spans x from
    // -0.5 to 2.5 and y up to 1.5, so (-0.35, 1.35) is just inside its corner. At (2, -4) there is
    // a mask alone, which must paint nothing itself.
    const std::pair<Vec2, Color> cases[] = {{{-1.5, 3}, kRed},
                                            {{-1.1, 3}, Color::Black()},
                                            {{-0.35, 1.35}, kGreen},
                                            {{2.25, -1.25}, kBlue},
                                            {{-1, 0}, Color::Black()},
                                            {{0, -4}, Color::Black()},
                                            {{2, -4}, Color::Black()},
                                            {{2, -2}, kBlue},
                                            {{2.5, -2.5}, Color::Black()}};
    for (const auto& [point, color] : cases)
      EXPECT_THAT(ColorAt(point), Looks(color)) << when << " at " << point.x << ", " << point.y;
  };
  expectColors("first");
  // One that covers the whole frame comes in layers of its own, after the others.
  const Ref<Object> cover = Scene(R"(
    /cover:
      SortingGroup:
      /outside: {Sprite: {SQUARE, size: [6, 11], mask: outside}}
      /hole: {at: [-1.5, 3], SpriteMask: {SQUARE, size: 1}})");
  // The cover lies over everything but its hole, so red here is the small group's picture seen
  // through it.
  EXPECT_THAT(ColorAt({-1.5, 3}), Looks(kRed));
  EXPECT_THAT(ColorAt({2, 1}), Looks(Color::White()));
  cover->Hide();
  scene->Hide();
  // Draws 150 frames with nothing masked in view, so that the layers fall out of use. The count
  // has to exceed the number of idle frames they are kept for, or the second round of checks would
  // not see them made again.
  for (int i = 0; i < 150; ++i) ColorAt({});
  scene->Show();
  expectColors("again");
}

TEST_F(DrawingTest, LightsReachOnlyTheirOwnRoom) {
  const Ref<Object> scene = Scene(R"(
    /room:
      /light: {Light2D: {intensity: 0.25}}
      /lamp: {at: [-2, 0], Light2D: {type: point, color: '#f00', innerRadius: 0.5, outerRadius: 1}}
      /wall: {Sprite: {SQUARE, size: [5, 2]}}
      /sign: {at: [2, 0], Sprite: {SQUARE, unlit: true}}
    /outdoors: {at: [0, 3], Sprite: {SQUARE}}
    /storm: {at: [0, -3], Light2D: {intensity: 2}, /cloud: {Sprite: {SQUARE, color: [0.2, 0.2, 0.2]}}})");
  EXPECT_THAT(ColorAt({0, 0}), Looks(Color{0.25, 0.25, 0.25}));
  // Lights add up: the room's 0.25 stays in green and blue, while the lamp's red on top of it
  // reaches full strength.
  EXPECT_THAT(ColorAt({-2, 0}), Looks(Color{1, 0.25, 0.25}));
  EXPECT_THAT(ColorAt({2, 0}), Looks(Color::White()));
  // The room's light does not dim what stands beside the room, and a thing with no light of its
  // own room shows its plain colour.
  EXPECT_THAT(ColorAt({0, 3}), Looks(Color::White()));
  // A light on a parent reaches its children, and may brighten: 0.2 times 2 gives 0.4.
  EXPECT_THAT(ColorAt({0, -3}), Looks(Color{0.4, 0.4, 0.4}));
}

TEST_F(DrawingTest, SpritesAreSizedPivotedFlippedFilledAndSliced) {
  const Ref<Object> scene = Scene(R"(
    /bar: {Sprite: {SQUARE, size: [2, 1], pivot: [0, 0], flipX: true, fill: 0.5, fillFrom: left}}
    /candle: {at: [0, 3], Sprite: {image: stock/candle, size: 2}}
    /panel: {at: [0, -3], Sprite: {image: 'content/art/shapes#rounded', size: [5, 3], mode: sliced}})");
  // A pivot at the lower left corner would put the bar at x from 0 to 2; the flip mirrors it about
  // the pivot to -2 to 0. The fill is mirrored too, so its left half is the one next to the pivot,
  // from -1 to 0.
  EXPECT_EQ(scene->Find("bar")->Get<Sprite>()->Bounds(), (Box{{-2, 0}, {0, 1}}));
  EXPECT_THAT(ColorAt({-0.5, 0.5}), Looks(Color::White()));
  EXPECT_THAT(ColorAt({-1.5, 0.5}), Looks(Color::Black()));
  EXPECT_FLOAT_EQ(scene->Find("candle")->Get<Sprite>()->Size().y, 2);
  // The panel's corner is at (2.5, -1.5), and this point lies 0.12 in from both edges. A corner
  // stretched with the panel would round it off and leave black here.
  EXPECT_THAT(ColorAt({2.38, -1.62}), Looks(Color::White())) << "the corner must not stretch";
}

TEST_F(DrawingTest, ClipsNestAndCombineWithRadialFills) {
  Object::Create("sketch")->Add<Sketch>()->draw = [](DrawList& list) {
    // The first clip allows x within 2 and y within 4.5; its mirrored pose must still keep the
    // inside. The second, turned a quarter, allows y within 1.5. Red therefore needs both, and its
    // three-quarter radial fill leaves out the upper left quarter, which is why (-1, 1) is black.
    list.PushClip(Box::Around({}, {4, 9}), Affine::Pose({}, {}, {-1, 1, 1}));
    list.PushClip(Box::Around({}, {3, 9}), Affine::Rotation({0, 0, 90}));
    list.Add({.rect = Box::Around({}, {9, 9}), .color = kRed, .radial = RadialFill{0.75f}});
    list.PopClip();
    // Drawn after the pop, so the first clip alone applies: green shows at (0, 4), which the
    // second would have cut, but not at (2.5, 4).
    list.Add({.rect = Box::Around({0, 4}, {9, 1}), .color = kGreen});
  };
  for (const Vec2 point : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
    EXPECT_THAT(ColorAt(point), Looks(kRed));
  }
  for (const Vec2 point : {Vec2(-1, 1), Vec2(1, 2), Vec2(2.5, -1), Vec2(2.5, 4)}) {
    EXPECT_THAT(ColorAt(point), Looks(Color::Black()));
  }
  EXPECT_THAT(ColorAt({0, 4}), Looks(kGreen));
}

TEST_F(DrawingTest, RoundedClipsCutWhatIsBeneathAndMoveWithTheirObject) {
  const Ref<Object> scene = Scene(R"(
    /card:
      at: [0.5, 0]
      RoundedClip: {size: [2, 4], radius: 0.8}
      /red: {Sprite: {SQUARE, RED, size: 6}}
      /window:
        at: [0, -1]
        RoundedClip: {size: [1, 1], radius: 0.5}
        /blue: {Sprite: {SQUARE, BLUE, size: 6}}
      /small: {at: [0, 1], Sprite: {SQUARE, GREEN, size: 0.4}}
      /word: {at: [1.9, 0], Unclipped: {}, /mark: {Sprite: {SQUARE, GREEN, size: 0.2}}}
    /beside: {at: [2.2, -3], Sprite: {SQUARE, GREEN, size: 0.6}})");
  // The straight edges, the rounded corners, and what lies wholly inside.
  for (const Vec2 point : {Vec2(0.5, 0), Vec2(1.4, 0), Vec2(1.2, 1.6), Vec2(-0.2, -1.5)}) {
    EXPECT_THAT(ColorAt(point), Looks(kRed)) << point.x << ' ' << point.y;
  }
  for (const Vec2 point : {Vec2(1.7, 0), Vec2(1.45, 1.95), Vec2(-0.45, -1.95), Vec2(0.5, 2.2)}) {
    EXPECT_THAT(ColorAt(point), Looks(Color::Black())) << point.x << ' ' << point.y;
  }
  EXPECT_THAT(ColorAt({0.5, 1}), Looks(kGreen));
  // A clip within a clip: a circle, and nothing of it beyond the outer one.
  EXPECT_THAT(ColorAt({0.5, -1}), Looks(kBlue));
  // The inner clip is a circle of radius 0.5 about (0.5, -1). This point is 0.57 from its centre,
  // so blue is cut and the red beneath shows, although a square clip would have kept blue.
  EXPECT_THAT(ColorAt({0.9, -1.4}), Looks(kRed));
  EXPECT_THAT(ColorAt({2.2, -3}), Looks(kGreen)) << "what is not beneath it is not cut";
  EXPECT_THAT(ColorAt({2.4, 0}), Looks(kGreen)) << "what is unclipped shows beyond it";

  // Turned a quarter, the clip spans x from -1.5 to 2.5 and y from -1 to 1, and the window's
  // centre moves from (0.5, -1) to (1.5, 0).
  scene->Find("card")->SetAngles({0, 0, 90});
  EXPECT_THAT(ColorAt({2.3, 0}), Looks(kRed));
  EXPECT_THAT(ColorAt({0.5, 1.3}), Looks(Color::Black()));
  EXPECT_THAT(ColorAt({2.6, 0}), Looks(Color::Black()));
  EXPECT_THAT(ColorAt({1.5, 0}), Looks(kBlue)) << "the inner clip turns with it";
  scene->Find("card")->Get<RoundedClip>()->SetEnabled(false);
  EXPECT_THAT(ColorAt({0.5, 1.3}), Looks(kRed));
  EXPECT_THAT(ColorAt({2.6, 0}), Looks(kRed));
  EXPECT_THAT(ColorAt({1.05, 0.45}), Looks(kRed)) << "the inner clip still cuts";
}

TEST_F(DrawingTest, TheCameraMovesTurnsAndZooms) {
  // The camera's size is half the height of the view: 5 units up, and 5 * 1080 / 1920 = 2.8125 to
  // the side.
  EXPECT_NEAR(Distance(Camera::Main()->ScreenToWorld(Screen::kSize), {2.8125, 5}), 0, 1e-4);
  const Ref<Object> scene = Scene(R"(
    /camera: {at: [10, 0], angle: 90, Camera: 10}
    /mark: {at: [2, 0], Sprite: {SQUARE, RED}})");
  // The top middle of the screen is 10 units along the camera's up direction, which at 90 degrees
  // points to negative x, so from (10, 0) it lands on the origin.
  EXPECT_NEAR(Distance(Camera::Main()->ScreenToWorld({540, 1920}), {0, 0}), 0, 1e-4);
  EXPECT_THAT(ColorAt({2, 0}), Looks(kRed));
  scene->Hide();
  // Hiding the scene's camera must also undo the size it had set, or it would leak into what is
  // shown next.
  EXPECT_EQ(Camera::Main()->size, Camera::kRestingSize);
}

TEST_F(DrawingTest, WindowPointsMapIntoTheLetterbox) {
  Screen::SetWindowSize({1000, 960});
  // The 1080 by 1920 screen fits a window 960 high at half scale, 540 wide, leaving bars of (1000
  // - 540) / 2 = 230 on either side. Window y runs downward and screen y upward, so the window's
  // bottom is screen 0.
  EXPECT_EQ(Screen::FromWindow({230, 960}), Vec2(0, 0));
  EXPECT_EQ(Screen::FromWindow({770, 0}), Screen::kSize);
}

// A frame built in the storage of an earlier one keeps nothing of it.
TEST_F(DrawingTest, AFrameBuiltInTheStorageOfAnotherIsBuiltAfresh) {
  const Ref<Object> scene = Scene(R"(
    /tiles: {Sprite: {SQUARE, RED, size: [4, 4], mode: tiled}}
    /box: {Sprite: {image: 'content/art/shapes#box', size: [3, 1], mode: sliced, GREEN}}
    /ball: {Sprite: {image: 'content/art/shapes#ball', BLUE, fill: 0.5}, at: [1, 0]})");
  // The changes build on one another, each applied to the scene the one before left, down to an
  // empty one.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved", [&] { scene->Find("ball")->SetX(-1); }},
      {"re-tinted", [&] { scene->Find("box")->Get<Sprite>()->color = kBlue; }},
      {"reordered", [&] { scene->Find("tiles")->SetAsLastSibling(); }},
      {"hidden", [&] { scene->Find("tiles")->Hide(); }},
      {"emptied",
       [&] {
         scene->Find("box")->Hide();
         scene->Find("ball")->Hide();
       }},
  };
  Frame last = BuildFrame(Screen::kSize);
  for (const auto& [change, make] : changes) {
    make();
    const Frame fresh = BuildFrame(Screen::kSize);
    // Makes sure that the change altered the frame at all; otherwise leftovers from the old
    // storage could pass as a correct result below.
    ASSERT_FALSE(fresh == last) << change;
    last = BuildFrame(Screen::kSize, std::move(last));
    EXPECT_TRUE(last == fresh) << change;
  }
}

TEST_F(DrawingTest, RastersFollowTheSizeOnScreenAndDegenerateSpritesAreSkipped) {
  const Ref<Object> apple = Scene("Sprite: {image: stock/red-apple, size: [1, 1]}");
  // Large ones, which cost megabytes a step, come in finer steps.
  const std::pair<float, float> mostOverSize[] = {{0.25f, 2},    {1, 2},     {2, 2},
                                                  {2.5f, 1.19f}, {3, 1.19f}, {6, 1.19f}};
  for (const auto [scale, most] : mostOverSize) {
    const int pixels = BuildFrame(Screen::kSize * scale).batches.at(0).raster.request.width;
    EXPECT_GE(pixels, Screen::kUnitsPerWorldUnit * scale) << scale;
    EXPECT_LE(pixels, Screen::kUnitsPerWorldUnit * scale * most) << scale;
  }
  // One as long as those but low, as a line of text is, costs little, and keeps its sharpness.
  apple->Get<Sprite>()->SetSize({3, 0.25f});
  const RasterRequest line = BuildFrame(Screen::kSize).batches.at(0).raster.request;
  // Exceeding 1.19 shows that the finer steps do not go by width alone: this picture is as wide as
  // the one at scale 3, but a quarter of a unit high.
  EXPECT_GT(line.width, Screen::kUnitsPerWorldUnit * 3 * 1.19f);
  for (const float scale : {0.f, NAN, INFINITY}) {
    apple->SetScale(scale);
    EXPECT_TRUE(BuildFrame(Screen::kSize).batches.empty());
  }
}

// The driver's shader compiler, given back, is run again from its files as a drawing first needs a
// shader of a new kind: here a mask's.
// A lit wall is cut into thousands of cells, more vertices than go to the driver at once: the
// whole of it is drawn all the same, and a frame built after it in its storage keeps little of it.
TEST_F(DrawingTest, ACrowdedFrameIsDrawnWholeAndItsStorageGoesAfterIt) {
  const Ref<Object> scene = Scene(R"(
    /light: {Light2D: {intensity: 0.25}}
    /lamp: {Light2D: {type: point, color: '#f00', innerRadius: 0.5, outerRadius: 1.5}}
    /wall: {Sprite: {SQUARE, size: [20, 20]}})");
  Frame frame = BuildFrame(Screen::kSize);
  const size_t crowded = frame.vertices.size();
  EXPECT_GT(crowded, 20000u);
  // Reads through ColorAt, so the crowded geometry goes through actual drawing and not just into
  // the frame's vertex list.
  EXPECT_THAT(ColorAt({0, 0}), Looks(Color{1, 0.25, 0.25}));
  // Along the top and bottom of the view, where the first and last cells lie.
  const Box view = Camera::Main()->ViewBounds();
  // Moved in by 2% so that the probes stay off the outermost pixels, yet near enough to the edge
  // to notice if the first or last cells went missing. The lamp, reaching 1.5 units, does not
  // touch these rows.
  const Box inside{view.min + view.Size() * 0.02f, view.max - view.Size() * 0.02f};
  // A step of 0.125 is exact in binary, so t does reach 1 and nine columns are probed.
  for (float t = 0; t <= 1; t += 0.125f) {
    const float x = Lerp(inside.min.x, inside.max.x, t);
    for (const float y : {inside.min.y, inside.max.y})
      EXPECT_THAT(ColorAt({x, y}), Looks(Color{0.25, 0.25, 0.25})) << x << ' ' << y;
  }

  scene->Find("lamp")->Hide();
  frame = BuildFrame(Screen::kSize, std::move(frame));
  // Looks at capacity, not size: clearing a vector keeps its memory, so this holds only if the
  // room of the crowded frame is actually given up.
  EXPECT_LT(frame.vertices.capacity(), crowded / 2);
  EXPECT_THAT(ColorAt({0, 0}), Looks(Color{0.25, 0.25, 0.25}));
}

TEST_F(DrawingTest, AShaderCompilerGivenBackCompilesAgain) {
  const Ref<Object> scene = Scene("/plain: {Sprite: {SQUARE, RED}}");
  EXPECT_THAT(ColorAt({}), Looks(kRed));
  // Not every driver brings this library, so the memory check applies only where it was resident
  // after the first drawing. The drawing checks below hold either way.
  const bool hasCompiler = ResidentCodeKiB("libLLVM") > 0;
  GiveBackShaderCompilerPages();
  if (hasCompiler) EXPECT_LE(ResidentCodeKiB("libLLVM"), 4);
  // Must come after the pages are given back, as this is the first masked scene and so the one
  // that needs a new shader.
  Scene(R"(
    /group:
      SortingGroup:
      /inside: {at: [0, 3], Sprite: {SQUARE, GREEN, size: 2, mask: inside}}
      /mask: {at: [0.5, 3], SpriteMask: {SQUARE}})");
  EXPECT_THAT(ColorAt({0.5, 3}), Looks(kGreen));
  EXPECT_THAT(ColorAt({-0.75, 3}), Looks(Color::Black()));
  // The plain picture, whose shader was made before, must go on drawing as well.
  EXPECT_THAT(ColorAt({}), Looks(kRed));
}

}  // namespace
}  // namespace engine

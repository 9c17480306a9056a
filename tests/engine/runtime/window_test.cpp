#include "engine/runtime/window.h"

#include <cstdlib>
#include <functional>

#include "engine/assets/bitmap.h"
#include "engine/render/light.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class WindowTest : public EngineTest {
 protected:
  bool DrawnWithin(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      if (Window::Draw()) return true;
    }
    return false;
  }
};

TEST_F(WindowTest, DrawsOnlyWhatHasChanged) {
  const Ref<Object> scene = Build("{Sprite: stock/red-apple, WorldText: Hello}");
  EXPECT_FALSE(Window::Draw());
  const Bitmap withoutWindow = Screenshot(90);

  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  EXPECT_TRUE(Window::Draw());
  Step();
  EXPECT_FALSE(Window::Draw());
  EXPECT_EQ(Screenshot(90), withoutWindow);
  scene->SetX(0.01f);
  EXPECT_TRUE(Window::Draw());
}

// The window builds each frame in the storage of one that it no longer needs: what it compares with
// and shows must still be the scene as it is.
TEST_F(WindowTest, EachChangeIsDrawnOnceAndThenLeftAlone) {
  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  const Ref<Object> scene = Build(R"(
    /apple: {Sprite: stock/red-apple}
    /pear: {Sprite: {image: stock/red-apple, color: '#0f0'}, at: [1, 0]}
    /light: {Light2D: {intensity: 0.5}}
    /ui: {Canvas: , /window: {Rect: {size: [400, 400]}, Clip: , /pane: {Image: , Rect: {size: [600, 600]}}}})");
  EXPECT_TRUE(Window::Draw());
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved", [&] { scene->Find("apple")->SetX(0.5f); }},
      {"re-tinted", [&] { scene->Find("pear")->Get<Sprite>()->color = Color::Rgb(0xFF0000); }},
      {"reordered", [&] { scene->Find("apple")->SetAsLastSibling(); }},
      {"hidden", [&] { scene->Find("pear")->Hide(); }},
      {"shown again", [&] { scene->Find("pear")->Show(); }},
      {"switched off", [&] { scene->Find("pear")->Get<Sprite>()->SetEnabled(false); }},
      {"switched on again", [&] { scene->Find("pear")->Get<Sprite>()->SetEnabled(true); }},
      {"put in a group", [&] { scene->Find("apple")->Add<SortingGroup>()->order = -1; }},
      {"moved to another parent",
       [&] { scene->Find("pear")->SetParent(scene->Find("apple"), Keep::LocalPose); }},
      {"lit otherwise", [&] { scene->Find("light")->Get<Light2D>()->intensity = 0.75f; }},
      {"clipped otherwise", [&] { Rect::Of(scene->Find("window"))->SetSize({300, 300}); }},
  };
  for (const auto& [change, make] : changes) {
    Step();
    EXPECT_FALSE(Window::Draw()) << "before " << change;
    make();
    EXPECT_TRUE(Window::Draw()) << change;
  }
}

// A window of another shape shows the whole view in its middle, between black bars, whether the
// window is open or only sized.
TEST_F(WindowTest, AWindowOfAnotherShapeLetterboxesTheView) {
  Build("{Sprite: stock/red-apple, WorldText: Hello}");
  const Bitmap view = Screenshot(540);
  const auto expectLetterboxed = [&](Vec2 window, int left, int top) {
    const Bitmap shot = WindowScreenshot(static_cast<int>(window.x));
    ASSERT_EQ(shot.Width(), window.x);
    ASSERT_EQ(shot.Height(), window.y);
    for (int y = 0; y < shot.Height(); ++y) {
      for (int x = 0; x < shot.Width(); ++x) {
        const bool inView = x >= left && x < left + 540 && y >= top && y < top + 960;
        const Color want = inView ? view.At(x - left, y - top) : Color::Black();
        ASSERT_EQ(shot.At(x, y), want)
            << "at " << x << "," << y << " of " << window.x << "x" << window.y;
      }
    }
  };
  Window::Resize({1000, 960});
  expectLetterboxed({1000, 960}, 230, 0);
  Window::Resize({540, 1200});
  expectLetterboxed({540, 1200}, 0, 120);

  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  Window::Resize({1000, 960});
  EXPECT_EQ(Screen::WindowSize(), Vec2(1000, 960));
  expectLetterboxed({1000, 960}, 230, 0);
}

TEST_F(WindowTest, APictureOnceShownGoesWithItsObject) {
  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  const Ref<Object> ball = Build("Sprite: {size: 2}");
  ball->Get<Sprite>()->image = Picture::FromBitmap(Bitmap(8, 8), {1, 1});
  const std::weak_ptr shown = ball->Get<Sprite>()->image.Source();
  EXPECT_TRUE(Window::Draw());
  Destroy(ball);
  Step();
  EXPECT_TRUE(Window::Draw());
  EXPECT_TRUE(shown.expired()) << "its texture holds on to it";
}

TEST_F(WindowTest, WhatAppearsIsRasterisedBesideTheGameWhileTheLastFrameStays) {
  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  EXPECT_TRUE(Window::Draw());
  const Ref<Object> scene = Build("{Sprite: stock/red-apple, WorldText: Hello}");
  EXPECT_FALSE(Window::Draw());
  int frames = 0;
  do {
    Step();
    ++frames;
  } while (!Window::Draw() && frames < 100);
  EXPECT_LT(frames, 100);
  EXPECT_FALSE(Window::Draw()) << "all of it came in at once";

  // Moved to a size of its own, the apple is drawn at once from the size it had.
  scene->SetScale(1.5f);
  EXPECT_TRUE(Window::Draw());
}

// Drawn from another size, it would be drawn again as soon as its own came in.
TEST_F(WindowTest, WhatAppearsAtAnotherSizeIsDrawnOnceWithItsOwn) {
  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  Build("Sprite: stock/red-apple");
  ASSERT_TRUE(DrawnWithin(100));
  Build("{Sprite: {image: stock/red-apple, size: 2}, at: [1, 0]}");
  EXPECT_FALSE(Window::Draw()) << "while its own size is rasterised";
  EXPECT_TRUE(DrawnWithin(6)) << "the window keeps its last picture for six frames at most";
  Step();
  EXPECT_FALSE(Window::Draw());
}

// A frame that draws the pictures shown, only moved, has nothing to wait for; but one that draws
// another in the place of one, in as many batches, has.
TEST_F(WindowTest, APictureInThePlaceOfAnotherIsWaitedFor) {
  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  const Ref<Object> apple = Build("Sprite: stock/red-apple");
  ASSERT_TRUE(DrawnWithin(100));
  apple->SetX(0.5f);
  EXPECT_TRUE(Window::Draw()) << "moved";
  apple->Get<Sprite>()->image = Picture::Load("stock/green-apple");
  EXPECT_FALSE(Window::Draw()) << "while the other picture is rasterised";
  EXPECT_TRUE(DrawnWithin(6));
}

}  // namespace
}  // namespace engine

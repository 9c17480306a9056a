/*
 * Pins down when Window::Draw() returns true for a new picture, and when it returns false because
 * no window is open, nothing has changed or a picture is not ready yet. The tests choose SDL's
 * offscreen driver before Window::Open, since SDL picks its driver when video starts, so no
 * display is needed. Step() moves the engine on between draws.
 */
#include "engine/runtime/window.h"

#include <cstdlib>

#include "engine/assets/bitmap.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using WindowTest = EngineTest;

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

TEST_F(WindowTest, APictureOnceShownGoesWithItsObject) {
  setenv("SDL_VIDEODRIVER", "offscreen", true);
  Window::Open("Test", {300, 320}, false);
  const Ref<Object> ball = Build("Sprite: {size: 2}");
  ball->Get<Sprite>()->image = Picture::FromBitmap(Bitmap(8, 8), {1, 1});
  // A weak_ptr does not keep the picture alive, so it expires once the last owner lets go.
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
  // A first success on pass 100 fails too, as frames is 100 by then.
  EXPECT_LT(frames, 100);
  EXPECT_FALSE(Window::Draw()) << "all of it came in at once";

  // Moved to a size of its own, the apple is drawn at once from the size it had.
  scene->SetScale(1.5f);
  EXPECT_TRUE(Window::Draw());
}

}  // namespace
}  // namespace engine

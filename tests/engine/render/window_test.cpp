#include "engine/runtime/window.h"

#include <cstdlib>

#include "engine/render/screenshot.h"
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

}  // namespace
}  // namespace engine

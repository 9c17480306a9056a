/*
 * Paints frames with a Painter on an offscreen SDL renderer and reads pixels back, to check when
 * the layers for masks are held and let go. The fixture makes window, renderer and painter in that
 * order. One painter serves the whole test, so each frame's outcome depends on the frames painted
 * before it.
 */
#include "engine/render/painter.h"

#include <cstdlib>

#include "engine/assets/library_leaks.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class PainterTest : public EngineTest {
 protected:
  PainterTest() {
    const IgnoreLeaks ofTheDriver;
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    _window.reset(
        SDL_CreateWindow("Test", 0, 0, kSide, kSide, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    _gpu.reset(SDL_CreateRenderer(_window.get(), -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!_gpu) throw GraphicsError(SDL_GetError());
    painter.emplace(*_gpu);
  }
  ~PainterTest() override {
    // Members are destroyed only after this body, which would be after SDL had quit its video; so
    // they are reset here, users before what they use.
    painter.reset();
    _gpu.reset();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Paints red over the whole window, inside a mask over all of it when `masked`, and returns the
  // middle pixel's red.
  int PaintRed(bool masked) {
    const IgnoreLeaks ofTheDriver;
    Frame frame{.size = {kSide, kSide}, .background = Color::Black()};
    const auto cover = [&](std::array<uint8_t, 4> color) {
      // One triangle covers the square window: its long side from (16, 0) to (0, 16) passes
      // through the far corner (8, 8).
      for (const Vec2 corner : {Vec2(0, 0), Vec2(2 * kSide, 0), Vec2(0, 2 * kSide)}) {
        frame.vertices.push_back({corner, color, {}});
      }
    };
    cover({255, 0, 0, 255});
    frame.batches.push_back({{}, masked ? Frame::Role::Masked : Frame::Role::Plain, 0, 3});
    if (masked) {
      cover({255, 255, 255, 255});
      frame.batches.push_back({{}, Frame::Role::KeepInside, 3, 3});
    }
    painter->Paint(frame, nullptr, {}, false);
    std::array<uint8_t, 4> pixel{};
    const SDL_Rect middle{kSide / 2, kSide / 2, 1, 1};
    SDL_RenderReadPixels(_gpu.get(), &middle, SDL_PIXELFORMAT_ABGR8888, pixel.data(), 4);
    return pixel[0];
  }

  static constexpr int kSide = 8;
  std::optional<Painter> painter;

 private:
  CHandle<SDL_Window, SDL_DestroyWindow> _window;
  CHandle<SDL_Renderer, SDL_DestroyRenderer> _gpu;
};

TEST_F(PainterTest, TheLayersOfMasksGoAfterASecondWithoutMasksAndComeBackWhenOneIsDrawn) {
  EXPECT_FALSE(painter->HoldsLayers());
  EXPECT_EQ(PaintRed(true), 255);
  EXPECT_TRUE(painter->HoldsLayers());
  // These 60 frames without masks still leave the layers held; the 61st, painted below, lets them
  // go.
  for (int frame = 0; frame < 60; ++frame) PaintRed(false);
  EXPECT_TRUE(painter->HoldsLayers()) << "kept for a second";
  EXPECT_EQ(PaintRed(false), 255);
  EXPECT_FALSE(painter->HoldsLayers());
  EXPECT_EQ(PaintRed(true), 255) << "drawn in new layers";
  EXPECT_TRUE(painter->HoldsLayers());
}

}  // namespace
}  // namespace engine

/*
 * Builds one of four loads and hands TimeFrames a callback that advances it by a frame, so the
 * setting up stays out of the figure. Sprites and Bare draw the same picture at the same scale
 * along routes made by the same call, one through the engine and the other through plain SDL, so
 * their difference shows what the engine adds. Tweens steps the engine without a window, and
 * Triggers moves colliders and steps the physics alone.
 */
#include "tools/bench/benchmarks.h"

#include "engine/assets/library_leaks.h"
#include "engine/assets/picture_source.h"
#include "engine/base/scope_exit.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/render/quad_layout.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/window.h"
#include "engine/tween/tweening.h"
#include "tools/bench/workload.h"

namespace bench {
namespace {

using namespace engine;

constexpr char kTitle[] = "pondero-bench";
constexpr char kPicture[] = "stock/red-apple";
constexpr Vec2 kWindow = Screen::kSize / 2;
constexpr float kPixelsPerUnit = Screen::kUnitsPerWorldUnit / 2;
constexpr Vec2 kSpriteSize = Vec2(64, 64) / kPixelsPerUnit;
// The window and its scale are both half the screen's, so the view spans the same stretch of world
// as the full screen.
constexpr Box kView = Box::Around({}, kWindow / kPixelsPerUnit);

Ref<Object> Tweened(const Route& route) {
  const Ref<Object> object = Object::Create("thing");
  object->SetPosition(route.from);
  // The loop has no end, so no tween finishes and the load stays the same however many frames are
  // timed.
  TweensOf(object).Move(object, route.to, route.seconds).SetLoops(kForever, LoopType::Yoyo);
  return object;
}

}  // namespace

double Sprites(Load load) {
  Engine engine;
  Window::Open(kTitle, kWindow, false);
  engine.present = Window::Draw;
  for (const Route& route : MakeRoutes(load.count, kView)) {
    const Ref<Sprite> sprite = Tweened(route)->Add<Sprite>();
    sprite->image = Picture::Load(kPicture);
    sprite->SetSize(kSpriteSize);
  }
  return TimeFrames(load.frames, [&](int) {
    SDL_PumpEvents();
    engine.Step();
  });
}

double Bare(Load load) {
  const Engine forThePicture;
  // The very texture and quad that a sprite gets, with the clear margin around its ink.
  const Box sprite = Box::Around({}, kSpriteSize);
  const Raster raster = ChooseRaster({.picture = Picture::Load(kPicture), .rect = sprite},
                                     {kPixelsPerUnit, kPixelsPerUnit});
  const Bitmap bitmap = raster.source->Rasterize(raster.request);
  // Back to pixels: the area is in world units and takes in the margin, so the quad matches the
  // bitmap and not the bare 64 by 64.
  const Vec2 size = raster.request.Area(sprite).Size() * kPixelsPerUnit;

  const IgnoreLeaks ofTheDriver;
  RequireSdl(SDL_Init(SDL_INIT_VIDEO) == 0, "start the video system");
  // Locals go in reverse order: texture, renderer and window first, then SDL_Quit, and the leak
  // guard last, so that it still covers the shutdown.
  const ScopeExit quit([] { SDL_Quit(); });
  const CHandle<SDL_Window, SDL_DestroyWindow> window(
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindow.x, kWindow.y,
                       SDL_WINDOW_OPENGL));
  const CHandle<SDL_Renderer, SDL_DestroyRenderer> gpu(
      SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
  // SDL_CreateRenderer gives null for a null window too, so one check covers both.
  RequireSdl(gpu != nullptr, "open a window");
  const SdlTexture texture =
      NewTexture(*gpu, SDL_TEXTUREACCESS_STATIC, bitmap.Width(), bitmap.Height());
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  SDL_UpdateTexture(texture.get(), nullptr, bitmap.Pixels(), bitmap.Pitch());

  const std::vector<Route> routes = MakeRoutes(load.count, kView);
  return TimeFrames(load.frames, [&](int frame) {
    SDL_PumpEvents();
    SDL_RenderClear(gpu.get());
    for (const Route& route : routes) {
      // World y points up and SDL's down, hence the -1: a point one unit above the origin lands
      // kPixelsPerUnit above the window's middle.
      const Vec2 center =
          kWindow / 2 + route.At(frame * Time::kFrameStep) * Vec2(1, -1) * kPixelsPerUnit;
      const SDL_FRect quad{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
      SDL_RenderCopyF(gpu.get(), texture.get(), nullptr, &quad);
    }
    SDL_RenderPresent(gpu.get());
  });
}

double Tweens(Load load) {
  Engine engine;
  for (const Route& route : MakeRoutes(load.count, kView)) Tweened(route);
  return TimeFrames(load.frames, [&](int) { engine.Step(); });
}

double Triggers(Load load) {
  const Engine engine;
  // The area grows with their number, so that each meets as many others whatever the load.
  const float side = 2 * std::sqrt(static_cast<float>(load.count));
  // That is four square units to a trigger: 100 of them get a 20 by 20 box, 400 a 40 by 40 one.
  const std::vector<Route> routes = MakeRoutes(load.count, Box::Around({}, {side, side}));
  std::vector<Ref<BoxCollider>> triggers;
  for (const Route& route : routes) {
    triggers.push_back(Object::Create("trigger")->Add<BoxCollider>());
    triggers.back()->SetSize({0.7f, 0.7f});
    triggers.back()->SetPosition(route.from);
  }
  return TimeFrames(load.frames, [&](int step) {
    for (size_t i = 0; i < routes.size(); ++i) {
      // Moved before the step, so that the physics works on this step's places.
      triggers[i]->SetPosition(routes[i].At(step * Time::kFixedStep));
    }
    Physics::Step(Time::kFixedStep);
  });
}

}  // namespace bench

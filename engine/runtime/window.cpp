#include "engine/runtime/window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/assets/picture_source.h"
#include "engine/base/checks.h"
#include "engine/base/global.h"
#include "engine/base/scope_exit.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/render/scene_frame.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine::Window {
namespace {

// What the window shows at present.
class Shown {
 public:
  Shown() { SDL_AddEventWatch(Watch, this); }
  ~Shown() { SDL_DelEventWatch(Watch, this); }
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

  // Keeps what a frame no longer needed has taken of memory, but no picture alive.
  void Recycle(Frame&& unused) {
    unused.batches.clear();
    spare = std::move(unused);
  }

  Frame frame;
  // What `frame` was built from.
  DrawList drawing;
  // The storage of a frame and a drawing that are no longer needed, for the next ones.
  Frame spare;
  DrawList spareDrawing;
  // The window was uncovered, resized or the like, and has lost its picture.
  std::atomic<bool> isDamaged = true;
  // Until it ends, what was shown stays.
  Task<> holdUntil;
  // Whether it waits for what has appeared, for some frames at most; else for a level.
  bool isHeldForNew = false;
  int heldFrames = 0;
  DrawTimes times;

 private:
  static int Watch(void* self, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT) static_cast<Shown*>(self)->isDamaged = true;
    return 0;
  }
};

// Whether the frame draws the pictures that the one on screen does, at the same sizes, batch for
// batch: each of them is on the GPU, or drawn there from another size, so nothing has appeared.
bool DrawsTheSamePictures(const Frame& frame, const Frame& shown) {
  return std::ranges::equal(frame.batches, shown.batches, {}, &Frame::Batch::raster,
                            &Frame::Batch::raster);
}

// Until it ends, the window keeps what it shows, while what has appeared in `frame` is rasterised.
Task<> AwaitAppeared(Display& display, const Frame& frame, const Frame& shown) {
  // Most frames that draw only move, turn or tint what was there. The look at what has appeared
  // counts the places of every picture in both frames, and would find nothing in them.
  if (!DrawsTheSamePictures(frame, shown)) return display.RasterizeAhead(frame, &shown);
  if (kVerifiesSkippedWork && !display.RasterizeAhead(frame, &shown).IsDone())
    throw InvalidOperationError("A frame that draws what is shown waited for a picture.");
  return {};
}

}  // namespace

void Open(const std::string& title, Vec2 size, bool vsync) {
  Display& display = Global<Display>();
  display.OpenWindow({title, size, vsync});
  Screen::SetWindowSize(display.WindowSize());
  Global<Shown>().isDamaged = true;
}

bool IsOpen() { return Global<Display>().HasWindow(); }

void Resize(Vec2 size) {
  Display& display = Global<Display>();
  display.ResizeWindow(size);
  Screen::SetWindowSize(display.HasWindow() ? display.WindowSize() : size);
  Global<Shown>().isDamaged = true;
}

void SetIcon(const Picture& icon) {
  constexpr float kPixels = 64;
  const Vec2 size = icon.Size() * (kPixels / std::max(icon.Size().x, icon.Size().y));
  Global<Display>().SetIcon(icon.Source()->Rasterize({RoundToInt(size.x), RoundToInt(size.y)}));
}

bool Draw() {
  Display& display = Global<Display>();
  if (!display.HasWindow() || display.IsMinimized()) return false;
  Screen::SetWindowSize(display.WindowSize());

  // So long the window may lag behind while what has appeared is rasterised beside the game.
  constexpr int kMostHeldFrames = 6;
  Shown& shown = Global<Shown>();
  shown.times = {};
  if (!shown.holdUntil.IsDone() && !shown.isDamaged &&
      (!shown.isHeldForNew || shown.heldFrames < kMostHeldFrames)) {
    shown.heldFrames += shown.isHeldForNew ? 1 : 0;
    display.Upload();
    shown.times.textures = display.TextureMilliseconds();
    return false;
  }
  const double start = ThreadMilliseconds();
  DrawList& drawing = shown.spareDrawing;
  const ScopeExit forget([&] { drawing.Clear(); });
  DrawScene(Screen::Letterbox(display.WindowPixels()).Size(), drawing);
  const bool isDamaged = shown.isDamaged.exchange(false);
  const bool mayStay = !isDamaged && !display.ShowsStandIns();
  if (mayStay && drawing == shown.drawing) {
    if (kVerifiesSkippedWork) {
      Frame again = drawing.Build(std::move(shown.spare));
      const bool isSame = again == shown.frame;
      shown.Recycle(std::move(again));
      if (!isSame) throw InvalidOperationError("The frame changed while what was drawn did not.");
    }
    shown.times.building = ThreadMilliseconds() - start;
    return false;
  }
  Frame frame = drawing.Build(std::move(shown.spare));
  const bool isSame = mayStay && frame == shown.frame;
  shown.times.building = ThreadMilliseconds() - start;
  if (isSame) {
    std::swap(drawing, shown.drawing);
    shown.Recycle(std::move(frame));
    return false;
  }
  // A picture that has appeared is rasterised on other threads while what was shown stays, rather
  // than in this frame, unless the window has lost it: even where another size could stand in for
  // it, the window would draw again as soon as its own came in.
  if (!isDamaged && shown.heldFrames < kMostHeldFrames) {
    Task<> ready = AwaitAppeared(display, frame, shown.frame);
    if (!ready.IsDone()) {
      shown.holdUntil = std::move(ready);
      shown.isHeldForNew = true;
      ++shown.heldFrames;
      display.Upload();
      shown.times.textures = display.TextureMilliseconds();
      shown.Recycle(std::move(frame));
      return false;
    }
  }
  shown.heldFrames = 0;
  std::swap(frame, shown.frame);
  std::swap(drawing, shown.drawing);
  shown.Recycle(std::move(frame));
  display.Present(shown.frame);
  shown.times.textures = display.TextureMilliseconds();
  shown.times.driver = display.DriverMilliseconds();
  return true;
}

DrawTimes LastDrawTimes() { return Global<Shown>().times; }

size_t TextureBytes() { return Global<Display>().TextureBytes(); }

Task<> RasterizeAhead() {
  Display& display = Global<Display>();
  if (!display.HasWindow()) return {};
  const Task<> ready =
      display.RasterizeAhead(BuildFrame(Screen::Letterbox(display.WindowPixels()).Size()));
  Shown& shown = Global<Shown>();
  shown.holdUntil = ready;
  shown.isHeldForNew = false;
  return ready;
}

Task<> RasterizeAhead(const Object& part) {
  Display& display = Global<Display>();
  if (!display.HasWindow()) return {};
  const Ref<Camera> camera = Camera::Main();
  DrawList list(Screen::Letterbox(display.WindowPixels()).Size(), camera->WorldToScreen(),
                Color::Black());
  DrawAsShown(part, list);
  return display.RasterizeAhead(std::move(list).Finish());
}

}  // namespace engine::Window

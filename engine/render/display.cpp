#include "engine/render/display.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/library_leaks.h"
#include "engine/render/lost_window.h"
#include "engine/render/painter.h"
#include "engine/render/render_target.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_handles.h"

namespace engine {
namespace {

constexpr Vec2 kSmallestWindow = Screen::kSize / 6;
constexpr Vec2 kFallbackWindow = Screen::kSize / 2;
constexpr float kShareOfDesktop = 0.9f;
// Every desktop driver but Wayland's, in SDL's order, and the window with no screen if none starts.
constexpr const char* kDriversBesidesWayland = "x11,kmsdrm,offscreen";

// Wayland is reached through a socket in the session's runtime folder, or one handed down. Without
// one, its library would only tell the terminal so, before the game's own words, in words a player
// cannot act on: a runtime folder that is named but empty, or no folder at all, is no way there.
bool CanReachWayland() {
  if (std::getenv("WAYLAND_SOCKET")) return true;
  const char* display = std::getenv("WAYLAND_DISPLAY");
  const std::filesystem::path name = display && *display ? display : "wayland-0";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!name.is_absolute() && (!runtime || runtime[0] != '/')) return false;
  std::error_code error;
  return std::filesystem::exists(name.is_absolute() ? name : runtime / name, error);
}

class VideoSystem {
 public:
  explicit VideoSystem(bool needsDesktop) {
    const std::scoped_lock lock(SdlSetUpLock());
    // A screenshot then looks the same with and without a desktop.
    const char* drivers = !needsDesktop        ? "offscreen"
                          : !CanReachWayland() ? kDriversBesidesWayland
                                               : nullptr;
    if (drivers) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_DEFAULT);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (drivers) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    RequireSdl(started, "start the video system");
  }
  ~VideoSystem() {
    const std::scoped_lock lock(SdlSetUpLock());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
};

// A window of SDL's offscreen driver has no screen to swap to, so presenting hands nothing to the
// GPU: what is drawn then piles up in the driver, frame after frame, and is never drawn at all.
using FlushGpu = void (*)();
FlushGpu FlushOfOffscreenWindows() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "offscreen") return nullptr;
  return reinterpret_cast<FlushGpu>(SDL_GL_GetProcAddress("glFlush"));
}

Vec2 SizeForDesktop() {
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return kFallbackWindow;
  return Screen::Letterbox(Vec2(desktop.w, desktop.h) * kShareOfDesktop).Size();
}

}  // namespace

struct Display::Device {
  Device(const Options& options, bool isShown) : video(isShown) {
    const IgnoreLeaks ofTheDriver;
    const Vec2 size = options.size == Vec2() ? SizeForDesktop() : options.size;
    window.reset(SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        static_cast<int>(size.x), static_cast<int>(size.y),
        SDL_WINDOW_OPENGL |
            (isShown ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN)));
    RequireSdl(window != nullptr, "open a window");
    if (isShown) {
      SDL_SetWindowMinimumSize(window.get(), kSmallestWindow.x, kSmallestWindow.y);
      WatchForLoss(*window);
    }
    gpu.reset(SDL_CreateRenderer(window.get(), -1,
                                 SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                     (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
    RequireSdl(gpu != nullptr, "start OpenGL");
    painter = std::make_unique<Painter>(*gpu);
    flush = FlushOfOffscreenWindows();
  }

  VideoSystem video;
  // Gone after the window and before the video system: it waits for the answer to the end of a
  // lost window while the display is still open.
  struct Settle {
    Settle() = default;
    Settle(const Settle&) = delete;
    Settle& operator=(const Settle&) = delete;
    ~Settle() { SettleLostWindow(); }
  } settle;
  CHandle<SDL_Window, SDL_DestroyWindow> window;
  CHandle<SDL_Renderer, SDL_DestroyRenderer> gpu;
  std::unique_ptr<Painter> painter;
  FlushGpu flush = nullptr;
};

Display::Display() = default;
Display::~Display() = default;

void Display::OpenWindow(const Options& options) {
  _hasWindow = false;
  _showsStandIns = false;
  _device.reset();
  _device = std::make_unique<Device>(options, true);
  _hasWindow = true;
}

bool Display::HasWindow() const { return _hasWindow && !IsWindowLost(); }

bool Display::HasLostWindow() const { return _hasWindow && IsWindowLost(); }

void Display::SetIcon(Bitmap icon) {
  if (!HasWindow()) return;
  const CHandle<SDL_Surface, SDL_FreeSurface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      icon.Pixels(), icon.Width(), icon.Height(), 32, icon.Pitch(), SDL_PIXELFORMAT_ARGB8888));
  if (surface) SDL_SetWindowIcon(_device->window.get(), surface.get());
}

bool Display::IsMinimized() const {
  return HasWindow() && (SDL_GetWindowFlags(_device->window.get()) & SDL_WINDOW_MINIMIZED);
}

Vec2 Display::WindowSize() const {
  int width = 0, height = 0;
  if (HasWindow()) SDL_GetWindowSize(_device->window.get(), &width, &height);
  return Vec2(width, height);
}

void Display::ResizeWindow(Vec2 size) {
  if (!HasWindow()) return;
  SDL_SetWindowSize(_device->window.get(), static_cast<int>(size.x), static_cast<int>(size.y));
}

Vec2 Display::WindowPixels() const {
  int width = 0, height = 0;
  if (HasWindow()) SDL_GetRendererOutputSize(_device->gpu.get(), &width, &height);
  return Vec2(width, height);
}

void Display::Present(const Frame& frame) {
  if (!HasWindow()) return;
  const IgnoreLeaks ofTheDriver;
  _device->painter->Paint(frame, nullptr, Screen::Letterbox(WindowPixels()).min, false);
  _showsStandIns = _device->painter->HasStandIns();
  const double start = ThreadMilliseconds();
  SDL_RenderFlush(_device->gpu.get());
  SDL_RenderPresent(_device->gpu.get());
  if (_device->flush) _device->flush();
  _driverMilliseconds = _device->painter->DriverMilliseconds() + ThreadMilliseconds() - start;
}

Task<> Display::RasterizeAhead(const Frame& frame, const Frame* shown) {
  if (!HasWindow()) return {};
  return _device->painter->RasterizeAhead(frame, shown);
}

void Display::Upload() {
  if (!HasWindow()) return;
  const IgnoreLeaks ofTheDriver;
  _device->painter->Upload(TextureCache::kHeldUploadBudget);
}

double Display::TextureMilliseconds() const {
  return _hasWindow ? _device->painter->TextureMilliseconds() : 0;
}

size_t Display::TextureBytes() const { return _hasWindow ? _device->painter->TextureBytes() : 0; }

Bitmap Display::Capture(const Frame& frame) {
  if (!_device) _device = std::make_unique<Device>(Options{.size = {1, 1}, .vsync = false}, false);
  const IgnoreLeaks ofTheDriver;
  SDL_Renderer& gpu = *_device->gpu;
  Bitmap bitmap(static_cast<int>(frame.size.x), static_cast<int>(frame.size.y));
  SdlTexture target = NewTexture(gpu, SDL_TEXTUREACCESS_TARGET, bitmap.Width(), bitmap.Height());
  // What is taken is compared and filmed: every picture at the size that it wants.
  _device->painter->Paint(frame, target.get(), {}, true);
  const int status = SDL_RenderReadPixels(&gpu, nullptr, SDL_PIXELFORMAT_ARGB8888, bitmap.Pixels(),
                                          bitmap.Pitch());
  SDL_SetRenderTarget(&gpu, nullptr);
  DestroyTarget(gpu, target);
  RequireSdl(status == 0, "read the picture back");
  return bitmap;
}

}  // namespace engine

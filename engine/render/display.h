#pragma once

#include <memory>
#include <string>

#include "engine/assets/bitmap.h"
#include "engine/async/task.h"
#include "engine/base/math.h"

namespace engine {

struct Frame;

// The window and the GPU behind it: Global<Display>(). Neither exists until one is asked for.
class Display {
 public:
  struct Options {
    std::string title;
    Vec2 size;  // Zero for as large as suits the desktop.
    bool vsync = true;
  };

  Display();
  ~Display();

  // Throws a GraphicsError when there is no way to show a window.
  void OpenWindow(const Options& options);
  void SetIcon(Bitmap icon);
  // False once the window has been taken away from under the game, which then ought to quit.
  bool HasWindow() const;
  bool HasLostWindow() const;
  bool IsMinimized() const;
  Vec2 WindowSize() const;
  // As a player drags the window's edge; what it shows is letterboxed in the new size.
  void ResizeWindow(Vec2 size);
  // More than the window's size on a high-DPI screen.
  Vec2 WindowPixels() const;
  // Shows the frame in the middle of the window.
  void Present(const Frame& frame);
  // The main thread's CPU time, in milliseconds, that the last Present spent in the driver: running
  // the queued drawing, at the end and wherever masks change the target, and showing it. With a
  // software renderer that is most of the drawing.
  double DriverMilliseconds() const { return _driverMilliseconds; }
  // The main thread's CPU time that the last Present or Upload spent on pictures before drawing.
  double TextureMilliseconds() const;
  // Whether the last frame shown drew some picture from another size while the one that it wants
  // was being rasterised: shown again, it would be sharper.
  bool ShowsStandIns() const { return _showsStandIns; }

  // Rasterises on other threads the pictures of a frame that is yet to be shown, or, given the
  // frame `shown` before it, those of them that have just appeared and those that no other size
  // could stand in for; the task ends when they are ready, on the GPU. Without a window it has
  // ended already.
  Task<> RasterizeAhead(const Frame& frame, const Frame* shown = nullptr);
  // In a frame that shows nothing new, sends the GPU some of what has been rasterised meanwhile.
  void Upload();
  // What the pictures cached on the GPU take.
  size_t TextureBytes() const;

  // Works with no window and no desktop too. Every picture in it has the size that it wants.
  Bitmap Capture(const Frame& frame);

 private:
  struct Device;

  std::unique_ptr<Device> _device;
  bool _hasWindow = false;
  double _driverMilliseconds = 0;
  bool _showsStandIns = false;
};

}  // namespace engine

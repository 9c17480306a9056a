#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/math.h"

namespace engine {
class Object;
class Picture;
}  // namespace engine

// The game's window. A run that never opens it draws nothing and needs no display.
namespace engine::Window {

// A size of zero suits the desktop. Throws a GraphicsError when there is no way to show it.
void Open(const std::string& title, Vec2 size = {}, bool vsync = true);
bool IsOpen();
// As a player drags its edge: the view letterboxes in the new size. Without a window it is the size
// that input and WindowScreenshot go by.
void Resize(Vec2 size);
void SetIcon(const Picture& icon);

// Shows the scenes, unless they look as they did the last time or the window is minimised. What has
// appeared with no other size of it to stand in is rasterised on other threads meanwhile, for a few
// frames at most, while what was shown stays. Returns whether it drew, and so whether it may have
// waited for the screen.
bool Draw();
// Where the main thread's CPU time of the last Draw went, in milliseconds.
struct DrawTimes {
  double building = 0;  // The frame, and comparing it with the one shown.
  double textures = 0;  // Taking in, rasterising and sending pictures.
  double driver = 0;    // In the GPU driver, once the drawing is handed over; zero if none was.
};
DrawTimes LastDrawTimes();
// What the pictures cached on the GPU take.
size_t TextureBytes();
// Rasterises on other threads the pictures that the scenes now show and the window has not yet, and
// until they are ready, on the GPU, draws nothing new: for when much appears at once, as a level
// does. The task ends when they are ready; at once without a window.
Task<> RasterizeAhead();
// Rasterises on other threads the pictures of a part of the UI, hidden or not, as it will look once
// shown, so that its first showing finds them ready. What is shown meanwhile goes on as before.
Task<> RasterizeAhead(const Object& part);

}  // namespace engine::Window

#pragma once

#include <SDL.h>

namespace engine {

// Another program can take the window away from under the game: destroying it is how a window is
// closed on a desktop with no window manager. The driver then goes on drawing into it until the
// game hears of that, and Xlib's answer to a request on a window that is gone is by default to
// print an error and end the process, before anything is saved. Watched, such requests only mark
// the window lost.
void WatchForLoss(SDL_Window& window);
// Whether the window last watched has gone.
bool IsWindowLost();
// Once a lost window has been destroyed, waits for the display to refuse that: SDL puts Xlib's own
// handler back before it lets go of the display, which would take such a late answer for a fault.
void SettleLostWindow();

}  // namespace engine

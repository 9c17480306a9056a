#include "engine/render/lost_window.h"

#include <SDL_syswm.h>

#include <atomic>

namespace engine {
namespace {

std::atomic<XID> gWatched = 0;
::Display* gDisplay = nullptr;
std::atomic<bool> gIsLost = false;
XErrorHandler gEarlierHandler = nullptr;

// Any other error is for the handler that was there before.
int OnError(::Display* display, XErrorEvent* error) {
  if (error->resourceid == 0 || error->resourceid != gWatched) {
    return gEarlierHandler ? gEarlierHandler(display, error) : 0;
  }
  gIsLost = true;
  return 0;
}

// Heard as soon as the window goes, even if nothing is drawn into it after.
int OnEvent(void* /*unused*/, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_X11) return 0;
  const XEvent& x = event->syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == gWatched) gIsLost = true;
  return 0;
}

}  // namespace

void WatchForLoss(SDL_Window& window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  // For the life of the process: the requests that the window's end leaves waiting may be
  // answered as late as the moment SDL lets go of the display.
  static const bool isInstalled = [] {
    gEarlierHandler = XSetErrorHandler(OnError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(OnEvent, nullptr);
    return true;
  }();
  (void)isInstalled;
  gDisplay = info.info.x11.display;
  gWatched = info.info.x11.window;
  gIsLost = false;
}

bool IsWindowLost() { return gIsLost; }

void SettleLostWindow() {
  if (gIsLost && gDisplay) XSync(gDisplay, False);
}

}  // namespace engine

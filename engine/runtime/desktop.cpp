#include "engine/runtime/desktop.h"

#include <SDL.h>

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/input/sdl_input.h"
#include "engine/render/display.h"
#include "engine/runtime/window.h"
#include "engine/scene/application.h"

namespace engine::Desktop {
namespace {

constexpr int kLongestWaitMs = 200;
// How long another program may take to come to the front.
constexpr double kLeaveSeconds = 10;

struct State {
  int targetFrameRate = 30;
  double leavesBefore = -1;
  bool leftForLink = false;
};

// Without a window manager no focus event ever comes, and the game stays focused.
void Handle(const SDL_WindowEvent& event) {
  State& state = Global<State>();
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    state.leftForLink = Time::Real() < std::exchange(state.leavesBefore, -1);
    Application::SetFocus(false);
  }
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) state.leftForLink = false;
  Application::SetPaused(state.leftForLink || Global<Display>().IsMinimized());
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
}

}  // namespace

void PumpEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) Application::RequestQuit();
    if (event.type == SDL_WINDOWEVENT) Handle(event.window);
    PushSdlEvent(event);
  }
  if (Global<Display>().HasLostWindow()) Application::RequestQuit();
}

void WaitWhileMinimized() {
  while (Global<Display>().IsMinimized() && !Application::IsQuitRequested()) {
    SDL_WaitEventTimeout(nullptr, kLongestWaitMs);
    PumpEvents();
  }
}

bool HasScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "offscreen";
}

void ShowError(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

int TargetFrameRate() { return Global<State>().targetFrameRate; }

void SetTargetFrameRate(int framesPerSecond) {
  Global<State>().targetFrameRate = std::max(framesPerSecond, 1);
}

void KeepScreenAwake() {
  if (Window::IsOpen()) SDL_DisableScreenSaver();
}

bool OpenUrl(const std::string& url) {
  if (!Window::IsOpen() || SDL_OpenURL(url.c_str()) != 0) return false;
  Global<State>().leavesBefore = Time::Real() + kLeaveSeconds;
  return true;
}

}  // namespace engine::Desktop

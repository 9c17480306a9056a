#include "engine/runtime/desktop.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <ranges>
#include <string_view>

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
  if (!Window::IsOpen() || !CanOpenUrls()) return false;
  if (SDL_OpenURL(url.c_str()) != 0) return false;
  Global<State>().leavesBefore = Time::Real() + kLeaveSeconds;
  return true;
}

// SDL hands the address to this program, and learns only from its log whether it was there.
bool CanOpenUrls() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  for (const auto folder : std::string_view(path) | std::views::split(':')) {
    const std::string_view name(folder.begin(), folder.end());
    if (name.empty()) continue;
    if (access((std::string(name) + "/xdg-open").c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace engine::Desktop

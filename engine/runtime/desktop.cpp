#include "engine/runtime/desktop.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <ranges>
#include <string_view>

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/input/sdl_input.h"
#include "engine/render/display.h"
#include "engine/runtime/child_process.h"
#include "engine/runtime/quit_signals.h"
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
  int timesLeft = 0;
};

// Without a window manager no focus event ever comes, and the game stays focused.
void Handle(const SDL_WindowEvent& event) {
  State& state = Global<State>();
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    state.leftForLink = Time::Real() < std::exchange(state.leavesBefore, -1);
    ++state.timesLeft;
    Application::SetFocus(false);
  }
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) state.leftForLink = false;
  Application::SetPaused(state.leftForLink || Global<Display>().IsMinimized());
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::SetFocus(true);
}

// Whether the opener ended well, and whether the game was left for what it started within the time
// that a browser takes to come to the front. A desktop on which nothing can show a page may still
// have an opener, which says so in its exit status, or starts nothing and says nothing. It is
// followed to its end even after that, so that it does not linger as a zombie.
Task<> Follow(pid_t opener, std::function<void()> onNotTaken) {
  const double deadline = Time::Real() + kLeaveSeconds;
  const int timesLeft = Global<State>().timesLeft;
  const auto wasLeft = [&] { return Global<State>().timesLeft != timesLeft; };
  std::optional<int> status = ChildProcess::ExitStatus(opener);
  while (status.value_or(0) == 0 && !wasLeft() && Time::Real() < deadline) {
    co_await NextFrame();
    if (!status) status = ChildProcess::ExitStatus(opener);
  }
  if (status.value_or(0) != 0) {
    Log::Warning("The desktop's opener of addresses ended with status {}.", *status);
  } else if (!wasLeft()) {
    Log::Warning("Nothing came to the front for an address that the game opened.");
  }
  if ((status.value_or(0) != 0 || !wasLeft()) && onNotTaken) onNotTaken();
  while (!status) {
    co_await NextFrame();
    status = ChildProcess::ExitStatus(opener);
  }
}

}  // namespace

void PumpEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) Application::RequestQuit();
    if (event.type == SDL_WINDOWEVENT) Handle(event.window);
    PushSdlEvent(event);
  }
  if (Global<Display>().HasLostWindow() || WasQuitSignalled()) Application::RequestQuit();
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

bool OpenUrl(const std::string& url, std::function<void()> onNotTaken) {
  if (!Window::IsOpen() || !CanOpenUrls()) return false;
  const std::optional<pid_t> opener = ChildProcess::Start("xdg-open", {url});
  if (!opener) return false;
  Global<State>().leavesBefore = Time::Real() + kLeaveSeconds;
  Follow(*opener, std::move(onNotTaken));
  return true;
}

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

void CopyToClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning("The clipboard could not be set: {}", SDL_GetError());
}

std::string ClipboardText() {
  char* text = SDL_GetClipboardText();
  std::string copied = text ? text : "";
  SDL_free(text);
  return copied;
}

}  // namespace engine::Desktop

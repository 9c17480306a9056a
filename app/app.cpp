#include "app/app.h"

#include <cstdlib>
#include <random>

#include "app/wiring.h"
#include "engine/assets/picture.h"
#include "engine/async/threads.h"
#include "engine/async/wait.h"
#include "engine/audio/audio_device.h"
#include "engine/base/app_config.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/base/shutdown.h"
#include "engine/base/strings.h"
#include "engine/runtime/desktop.h"
#include "engine/runtime/window.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "game/core/boot/release_log_policy.h"
#include "game/core/boot/scenes.h"
#include "game/libs/tasks/memory_cleaner.h"
#include "platform/local/local_notifications.h"
#include "platform/services/store_folder.h"

namespace pondero {
namespace {

// The first frame can do without the window's icon, a picture to rasterise. A wait for the next
// frame ends in that frame, before it is drawn: the first one here ends in the first frame. Once
// it is drawn, what only starting used is given back, such as the pages of the driver's shader
// compiler that made the first frame's shaders.
Task<> AfterFirstFrame() {
  co_await NextFrame();
  co_await NextFrame();
  Window::SetIcon(Picture::Load("content/ui/icons#zibbo"));
  MemoryCleaner::CleanUp();
}

std::filesystem::path PlayersDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::filesystem::path(dataHome) / "pondero";
  // Either, if relative, would put the data wherever the game happened to be started.
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local/share/pondero";
  throw UsageError(
      "neither XDG_DATA_HOME nor HOME is set to a path from the root; give --data-dir");
}

}  // namespace

std::string_view App::Version() { return PONDERO_VERSION; }

App::App(const LaunchOptions& options) {
  SetShuttingDown(false);
  if (!options.configFile.empty()) LoadConfigFile(options.configFile);
  ReleaseLogPolicy::Apply();
  SetDataRoot(options.dataDir.empty() ? PlayersDataFolder() : options.dataDir);
  _lock.emplace(DataRoot());
  if (!options.backendDir.empty()) platform::services::SetStoreFolder(options.backendDir);
  Random::Seed(options.seed ? *options.seed : std::random_device()());
  if (options.fromNotification)
    platform::LocalNotifications::SetLaunchNotification(*options.fromNotification);
}

App::~App() {
  SetShuttingDown(true);
  Guarded(Application::AnnounceQuit);
  _engine.reset();
  Guarded([] {
    if (const std::vector<std::string> threads = RunningThreads(); !threads.empty())
      throw InvalidOperationError("Threads still ran as the game ended: " + Join(threads, ", "));
  });
}

void App::OpenWindow() {
  // The speakers open meanwhile.
  OpenAudioDevice();
  Window::Open("Pondero");
  AfterFirstFrame();
  _engine->present = Window::Draw;
}

void App::Start() {
  WireBeforeFirstScene();
  LoadScene(Scenes::kSplashFile);
  WireAfterFirstScene();
}

void App::RunUntilQuit() {
  while (!Application::IsQuitRequested()) {
    const double elapsed = _pacer.WaitForFrame(Desktop::TargetFrameRate());
    Desktop::PumpEvents();
    _engine->Step(elapsed);
    Desktop::WaitWhileMinimized();
  }
}

void App::StepDriven(double seconds) {
  if (_engine->present) {
    _pacer.WaitForFrame(static_cast<int>(std::lround(1 / seconds)));
    Desktop::PumpEvents();
  }
  _engine->Step(seconds);
}

}  // namespace pondero

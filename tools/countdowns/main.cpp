// pondero-countdowns: the countdown kit's own scenes, apart from the game and its progress.

#include <fmt/format.h>

#include "engine/base/paths.h"
#include "engine/runtime/desktop.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/frame_pacer.h"
#include "engine/runtime/window.h"
#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/storage/data_folder_lock.h"
#include "game/libs/time/ntp_time_provider.h"
#include "platform/services/time_server.h"

namespace pondero {
namespace {

constexpr std::string_view kUsage =
    "usage: pondero-countdowns example|checks|report DIR\n"
    "The countdowns are kept in DIR/countdowns, and the log goes to standard error.\n";

void Show(std::string_view scene, const std::filesystem::path& folder) {
  // The example uses the game's own keys, so it must never open the game's own folder.
  SetDataRoot(absolute(folder) / "countdowns");
  const DataFolderLock lock(DataRoot());
  const platform::LocalTimeServer timeServer;
  Engine engine;
  NtpTimeProvider::Init(timeServer.kHost, timeServer.Port());
  LoadScene(fmt::format("content/demos/countdown_{}.yaml", scene));

  Window::Open("Countdowns");
  engine.present = Window::Draw;
  for (FramePacer pacer; !Application::IsQuitRequested(); Desktop::PumpEvents()) {
    engine.Step(pacer.WaitForFrame(Desktop::TargetFrameRate()));
  }
  Application::AnnounceQuit();
}

}  // namespace
}  // namespace pondero

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "{}", pondero::kUsage);
    return 2;
  }
  return engine::Guarded([&] { pondero::Show(argv[1], argv[2]); }) ? 0 : 1;
}

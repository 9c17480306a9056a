/*
 * Starts the game from the command line, runs it until it is closed and, if the game asked for it,
 * replaces the process with a new run. The address limit and the signal handlers are set before
 * anything is parsed. Help and version are answered before an App exists, so neither takes the
 * data folder. Exceptions end here as one line on standard error and the status kUsageExit.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "engine/runtime/address_limit.h"
#include "engine/runtime/desktop.h"
#include "engine/runtime/quit_signals.h"
#include "engine/scene/application.h"

namespace pondero {
namespace {

constexpr std::string_view kProgram = "pondero";

constexpr std::string_view kHelp = R"(Usage: pondero [OPTION]...
A puzzle game of trick questions. Play with the mouse; Escape goes back.

  --data-dir DIR   keep progress in DIR, not in $XDG_DATA_HOME/pondero
  --backend-dir DIR  keep the local backend's accounts and saves in DIR, which several data
                   folders may share as several devices of one player do
  --config FILE    read settings from a JSON file (see docs/settings.md)
  --seed N         make chance repeatable
  --from-notification ID
                   start as if the player had opened the notification ID, as kept in
                   notifications.json once the game has closed
  --dialogs        show a fatal error in a dialog too, for starts with no terminal
  --help           show this text
  --version        show the version
)";

bool AskedForNoScreen() {
  // An unset variable counts as not asked.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string_view(driver) == "offscreen";
}

// Returns only if it fails.
void Relaunch(char** argv) {
  // Marks every descriptor above standard error to close on exec, so the new program inherits just
  // the three standard streams. Nothing closes yet, and a failed exec leaves them open.
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  // The link names the running binary itself, whatever the working folder or PATH. The same
  // arguments go along, so the new run has the same options.
  execv("/proc/self/exe", argv);
  PrintError(kProgram, fmt::format("restart failed, quitting: {}", std::strerror(errno)));
}

void Run(const CommandLine& line, char** argv) {
  if (line.flags.contains("--help")) return fmt::print("{}", kHelp);
  if (line.flags.contains("--version")) return fmt::print("{} {}\n", kProgram, App::Version());
  if (!line.operands.empty())
    throw UsageError(fmt::format("unexpected argument '{}'; try --help", line.operands[0]));

  // Optional, so that the App can be ended before the relaunch and not only when this function
  // returns.
  std::optional<App> app(std::in_place, line.launch);
  app->OpenWindow();
  // Without a screen the game would play to nobody. Only a start that asks for the offscreen
  // driver by name means it; scripted runs belong to pondero-play.
  if (!Desktop::HasScreen() && !AskedForNoScreen())
    throw UsageError("there is no display to open the window on; start the game from a desktop");
  app->Start();
  app->RunUntilQuit();
  // A quit signal wins over a relaunch that the game asked for.
  if (!engine::Application::IsRelaunchRequested() || engine::WasQuitSignalled()) return;
  // Exec runs no destructors: without this the game would not save before it is replaced.
  app.reset();
  Relaunch(argv);
}

}  // namespace
}  // namespace pondero

int main(int argc, char** argv) {
  engine::KeepWithinAddressLimit();
  engine::CatchQuitSignals();
  // Outside the try, so that the handler can still read the flags.
  pondero::CommandLine line;
  try {
    line = pondero::CommandLine::Parse({argv + 1, argv + argc}, {"--dialogs"});
    pondero::Run(line, argv);
    return 0;
  } catch (const std::exception& error) {
    pondero::PrintError(pondero::kProgram, error.what());
    if (line.flags.contains("--dialogs")) engine::Desktop::ShowError("Pondero", error.what());
    return pondero::kUsageExit;
  }
}

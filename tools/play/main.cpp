/*
 * Runs the command line tool: main parses the arguments, Begin turns them into a Progress, and Run
 * hands that to a Player or to the content check. Failures travel as exceptions up to main, which
 * turns them into the exit status, so code below it throws rather than exits.
 */
#include <unistd.h>

#include <iostream>
#include <iterator>

#include "app/app.h"
#include "engine/base/error.h"
#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"
#include "engine/runtime/address_limit.h"
#include "tools/play/command.h"
#include "tools/play/content_check.h"
#include "tools/play/player.h"

namespace pondero::play {
namespace {

constexpr std::string_view kProgram = "pondero-play";
constexpr uint64_t kDefaultSeed = 1;

constexpr std::string_view kHelp = R"(Usage: pondero-play [OPTION]... SCRIPT
       pondero-play --check-content [PATH]...
Plays Pondero by a script (- is standard input), or loads its content and reports what is wrong.

  --data-dir DIR   keep the game's data in DIR, not in a temporary folder
  --backend-dir DIR  keep the local backend's store in DIR, not in the data folder
  --config FILE    read settings from a JSON file
  --seed N         the seed of all chance (1)
  --window         play in a window, in real time
  --verbose        print each line as it runs, and the game's log
  --help, --version

Exit status: 0 if everything held, 1 if not, 2 for a bad argument.
Commands (see docs/play-language.md):
  include FILE
)";

Script ReadScript(const std::vector<std::string>& operands) {
  if (operands.size() != 1) throw UsageError("give one script; try --help");
  if (operands[0] == "-")
    return ParseScript(std::string(std::istreambuf_iterator(std::cin), {}), "<stdin>");
  if (!std::filesystem::exists(operands[0])) throw UsageError("cannot read " + operands[0]);
  return LoadScript(operands[0]);
}

Progress Begin(const CommandLine& line) {
  // A resumed run takes its whole state from ResumeProgress, so no option below is read. Operands
  // that are no number become -1.
  if (line.flags.contains("--resume"))
    return ResumeProgress(ParseInt(Join(line.operands, " ")).value_or(-1));

  Progress progress{.launch = line.launch,
                    .ownsDataDir = line.launch.dataDir.empty(),
                    .window = line.flags.contains("--window"),
                    .verbose = line.flags.contains("--verbose")};
  // Read before the temporary folder is made: a missing or bad script throws here and leaves no
  // folder behind.
  if (!line.flags.contains("--check-content")) progress.script = ReadScript(line.operands);
  progress.seed = line.launch.seed.value_or(kDefaultSeed);
  if (progress.ownsDataDir) progress.launch.dataDir = MakeTemporaryFolder();
  return progress;
}

int Run(const CommandLine& line) {
  // Help and version return before Begin, so they need no script and make no folder.
  if (line.flags.contains("--help")) {
    fmt::print("{}{}", kHelp, ListCommands());
    return 0;
  }
  if (line.flags.contains("--version")) {
    fmt::print("{} {}\n", kProgram, App::Version());
    return 0;
  }

  const Progress progress = Begin(line);
  // Runs on every way out, also when Play throws, since main catches the exception. A folder given
  // with --data-dir is not owned and stays.
  const ScopeExit removeTemporaryFolder([&] {
    if (progress.ownsDataDir) std::filesystem::remove_all(progress.launch.dataDir);
  });
  if (line.flags.contains("--check-content")) return CheckContent(progress.launch, line.operands);
  // Play has no result to check: a script that does not hold must throw to end with anything but
  // 0.
  Player(progress).Play();
  return 0;
}

}  // namespace
}  // namespace pondero::play

int main(int argc, char** argv) {
  using namespace pondero;
  engine::KeepWithinAddressLimit();
  // A run must not depend on the language of the machine it runs on.
  for (const char* name : {"LC_ALL", "LANG", "LANGUAGE"}) setenv(name, "C", 1);
  // Clauses are tried in order, so Failure comes first to get its status of 1 before the general
  // one can take it.
  try {
    return play::Run(CommandLine::Parse({argv + 1, argv + argc},
                                        {"--window", "--verbose", "--check-content", "--resume"}));
  } catch (const play::Failure& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
  } catch (const std::exception& error) {
    PrintError(play::kProgram, error.what());
    return kUsageExit;
  }
}

#pragma once

#include <cstdint>
#include <filesystem>

#include "app/command_line.h"
#include "tools/play/script.h"

namespace pondero::play {

// A run of a script: everything that must be carried over when the game is relaunched.
struct Progress {
  Script script;
  int next = 0;  // The index of the line to run.
  LaunchOptions launch;
  bool ownsDataDir = false;  // A temporary folder, to be removed at the end.
  bool window = false;
  bool verbose = false;
  int launches = 0;      // How many came before this one.
  int64_t utcTicks = 0;  // When this launch began.
};

// Replaces this process with a new one that is given `--resume FD`. Nothing is saved or shut down
// on the way, so to the game this is as sudden as being killed.
[[noreturn]] void ExecuteAgain(const Progress& progress);
Progress ResumeProgress(int descriptor);

}  // namespace pondero::play

#pragma once

#include <cstdint>
#include <filesystem>

#include "app/command_line.h"
#include "engine/base/time.h"
#include "game/libs/prelude.h"
#include "tools/play/script.h"

namespace pondero::play {

// Monday, 2 June 2025, noon UTC: every run begins on the same day.
constexpr int64_t kStartTicks = Time::kUnixEpochTicks + 1'748'865'600 * Time::kTicksPerSecond;

// A run of a script: everything that must be carried over when the game is relaunched.
struct Progress {
  Script script;
  int next = 0;                        // The index of the line to run.
  LaunchOptions launch;                // Its seed is the one below.
  uint64_t seed = 1;                   // Of the first launch: each relaunch takes the next.
  bool ownsDataDir = false;            // A temporary folder, to be removed at the end.
  std::filesystem::path firstDataDir;  // Of device 1, once the script has changed devices.
  bool window = false;
  bool verbose = false;
  int launches = 0;                // How many came before this one.
  int64_t utcTicks = kStartTicks;  // When this launch began.
  // The campaign of the notification that the next launch is opened from, "*" for the latest
  // that has come due, or empty.
  std::string openedNotification;
};

std::filesystem::path MakeTemporaryFolder();

// Replaces this process with a new one that is given `--resume FD`. Nothing is saved or shut down
// on the way, so to the game this is as sudden as being killed.
[[noreturn]] void ExecuteAgain(const Progress& progress);
Progress ResumeProgress(int descriptor);

}  // namespace pondero::play

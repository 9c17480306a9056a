#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Programs of the desktop's that the game starts and then leaves to themselves.
namespace engine::ChildProcess {

// Starts the program, looked for on the PATH, with these arguments and no shell in between. What it
// prints goes nowhere: a player has no use for it in the terminal. Nothing if it could not be
// started.
std::optional<pid_t> Start(const std::string& program, const std::vector<std::string>& arguments);

// Its exit status once it has ended, 128 and the signal's number if a signal ended it, and nothing
// while it runs. A driven clock waits for the end, as it does for work on a worker, so that a run
// is repeatable. Once this has given a status the child is gone: ask no more.
std::optional<int> ExitStatus(pid_t child);

}  // namespace engine::ChildProcess

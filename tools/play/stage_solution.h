#pragma once

#include <string>
#include <vector>

#include "tools/play/script.h"

namespace pondero::play {

// How a level's solve.play plays one of its stages: the lines after the report of the stage before
// it, up to and with its own `expect complete`, without those that choose the level.
struct StageSolution {
  Script lines;
  // The last gesture before the report, which decides the stage.
  size_t deciding = 0;

  // The same, with the waits just before the deciding gesture made one of `seconds`.
  Script Shifted(double seconds) const;
  // The time that those waits take in solve.play.
  double DecidingDelay() const;
};

// Throws a Failure if the level's solve.play has no such stage.
StageSolution LoadStageSolution(int levelNo, int stageNo);

// As a script would say it.
std::string Text(const Line& line);

}  // namespace pondero::play

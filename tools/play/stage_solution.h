#pragma once

#include <string>
#include <vector>

#include "tools/play/script.h"

namespace pondero::play {

// A gesture of a stage's solution, by the lines that make it.
struct SolutionGesture {
  size_t first = 0, last = 0;
  // Where the lines after the gesture before it begin: the waits and expectations before this one.
  size_t after = 0;
  std::string thing;  // what it presses, taps or carries, as the script names it
  std::string goal;   // where a carry lets it go
  // A carry's lines after its press, up to and with its release.
  std::vector<std::string> carrying;
  bool IsCarry() const { return !goal.empty(); }
};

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
  // Its gestures in order, the deciding one last.
  std::vector<SolutionGesture> Gestures() const;
};

// Throws a Failure if the level's solve.play has no such stage.
StageSolution LoadStageSolution(int levelNo, int stageNo);

// As a script would say it.
std::string Text(const Line& line);

}  // namespace pondero::play

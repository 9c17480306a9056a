#pragma once

#include <random>
#include <string>
#include <vector>

#include "tools/play/stage_solution.h"
#include "tools/play/stage_things.h"

namespace pondero::play {

// One go at a stage, as the lines of a script, so that what it finds can be played again.
struct StageTry {
  std::string kind;
  std::vector<std::string> lines;
  // What the try carries and lets go, by its path, if it does.
  std::string carried;
  // A plainer gesture at the same thing: whatever the try wins, this must win as well.
  std::vector<std::string> plainer;
};

// The `index`-th try: the kinds take turns, and the random source picks the things and places.
StageTry MakeStageTry(const StageView& view, const StageSolution& solution, int index,
                      std::mt19937& random);

}  // namespace pondero::play

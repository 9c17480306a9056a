#pragma once

#include <string>
#include <vector>

#include "tools/play/detour_forms.h"

namespace pondero::play {

// Detours x and y: the target of a carry, which the player can move, is handled first and left
// where it rests, before the thing is carried to it:
//   x  moved away and brought back by hand: carried off and back to where it was taken and let go
//      there (`moment` 0), or let go off there, taken again on its way home, or where it rests if
//      it has none, and brought back and let go where it was taken (1); or, with no home, moved
//      and left there, and the thing carried to it there (2), where what the stage takes of it
//      must lie by the target where it is now;
//   y  touched: pressed and let go where it lies (0), or nudged a little and let go (1).
// Left so, it must rest where it rested, look as it looked, and feel the thing where it is drawn.
void PlanTargetMoved(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
                     const SolutionSurvey::Point& point);
std::string DescribeTargetMoved(const Detour& detour, const SolutionGesture& before);
bool IsTargetMoved(const Detour& detour);

// Plays it, and the gesture's carry after it; throws a Failure where it cannot be made. True if
// the carry was made.
bool PlayTargetMoved(const Detour& detour, const SolutionGesture& gesture, DetourHands& hands);

}  // namespace pondero::play

#pragma once

#include <string>
#include <vector>

#include "tools/play/detour_forms.h"

namespace pondero::play {

// Detours W and X, about a thing of the stage that takes taps, as a key, a bell or a switch, which
// a press that did not begin on it must not tap, nor one that began on it and left it:
//   W  the gesture's carry or press is let go over such a thing, and the stage hears no tap of it
//      nor a drop: what was carried slides home, and the solution goes on;
//   X  a press begun on such a thing is let go on the gesture's thing (`moment` 0), which is not
//      taken, and the stage hears no tap of either; or the gesture's press is moved over such a
//      thing and back before it goes on (1), and the stage hears no more than the gesture.
bool IsButtonDetour(char letter);
void PlanButtonDetours(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
                       const SolutionSurvey::Point& point, bool isDeciding);
std::string DescribeButtonDetour(const Detour& detour, const SolutionGesture& before);
// Plays its lines; throws a Failure where it cannot be made. True if they made the gesture.
bool PlayButtonDetour(const Detour& detour, const SolutionGesture& gesture, const Script& solution,
                      DetourHands& hands);

}  // namespace pondero::play

#pragma once

#include <string>
#include <vector>

#include "tools/play/detour_forms.h"
#include "tools/play/detours.h"

namespace pondero::play {

// Detours t and w, after which the thing must come to rest where it lay, looking as it did (the
// fuzzer's look check), and the solution still win:
//   t  the thing that the gesture carries, one that slides home, is taken where it lies, moved a
//      hair and back, and let go there, as a player who only picks it up;
//   w  it is let go in vain and taken again `moment` of the way home, while the stage still
//      answers the drop, as with a wag, and let go again at once where it was taken.
void PlanLookDetours(std::vector<Detour>& planned, size_t at, const SolutionGesture& gesture,
                     const SolutionSurvey::Point& point);
std::string DescribeLookDetour(const Detour& detour, const SolutionGesture& before);
// Plays the detour's lines; throws a Failure where it cannot be made. The solution goes on with
// the gesture after it.
void PlayLookDetour(const Detour& detour, const SolutionGesture& gesture, DetourHands& hands);

}  // namespace pondero::play

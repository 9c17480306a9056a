#pragma once

#include <optional>
#include <vector>

#include "tools/play/detours.h"

namespace pondero::play {

// Detour z: a tap that brings out what the next carry moves, as a cabinet that opens on the
// scissors peeking out of it, is pressed where that thing comes to lie and pulled on as the carry.
// Planned where the tap's thing is all that the carry waits for.
void PlanPulledPresses(std::vector<Detour>& planned, size_t at,
                       const std::vector<SolutionGesture>& gestures, const SolutionSurvey& survey);

// Where a press on `tapped` lies over what it brings out, `thing`, which is still to come: on
// the screen, or none where the press would land elsewhere.
std::optional<Vec2> PressOverWhatComes(const Ref<Object>& tapped, const Ref<Object>& thing);

}  // namespace pondero::play

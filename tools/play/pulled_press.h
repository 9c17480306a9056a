#pragma once

#include <optional>
#include <vector>

#include "tools/play/detours.h"

namespace pondero::play {

// Detour z: a tap that brings out what the next carry moves, as a cabinet that opens on the
// scissors peeking out of it, or makes it ready, as an apple that calls the taster who will take
// it, is pressed where that thing comes to lie, held through what it sets off and pulled on as
// the carry.
void PlanPulledPresses(std::vector<Detour>& planned, size_t at,
                       const std::vector<SolutionGesture>& gestures, const SolutionSurvey& survey);

// Where a press on `tapped` lies over what it brings out, `thing`, which is still to come: on
// the screen, or none where the press would land elsewhere.
std::optional<Vec2> PressOverWhatComes(const Ref<Object>& tapped, const Ref<Object>& thing);

}  // namespace pondero::play

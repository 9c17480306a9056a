#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/base/math.h"

namespace pondero::play {

// How the stage fuzzer and its detours write the lines that they play and print.

// A place on the card, to a hundredth.
inline std::string At(Vec2 point) { return fmt::format("{:.2f},{:.2f}", point.x, point.y); }
// A wait or a pace, to a hundredth of a second.
inline std::string Seconds(double seconds) { return fmt::format("{:.2f}", seconds); }
// A name in quotes, as a line writes one that may hold spaces.
inline std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// How near where it rested a thing must lie again to be back there.
constexpr float kHomeTolerance = 0.05f;

}  // namespace pondero::play

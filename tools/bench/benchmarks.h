#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace bench {

struct Load {
  int count;
  int frames;
};

// Each returns the CPU seconds of its frames, in all threads, without the setting up.
double Sprites(Load load);   // Tweened sprites in a window.
double Bare(Load load);      // The same quads from a plain SDL loop.
double Tweens(Load load);    // Tweened objects, undrawn.
double Triggers(Load load);  // Moving triggers; a frame is one physics step.

// A run of places of the series, both ends included.
struct Places {
  int first, last;
};

// Plays the whole game several times over, and prints its figures. False if a pass failed. Only
// the named passes, if any are; the campaign passes play only the given places, if any are.
bool Game(std::span<const std::string_view> passes, std::optional<Places> places);

}  // namespace bench

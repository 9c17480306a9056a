#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The local tournament service's answers over HTTP, with an event of so many players. False if
// an answer failed.
bool Tournament(int players, int requests);

// Plays a video file at 60 frames a second and prints the main thread's cost a frame.
bool Video(const std::filesystem::path& file);

// A run of places of the series, both ends included.
struct Places {
  int first, last;
};

struct GameOptions {
  std::vector<std::string_view> passes;  // all if none
  std::optional<Places> places;          // for the campaign passes; all if none
  // How many times over the campaign passes play the places: the memory of a later lap shows
  // what the first one kept beyond what each place first brings in.
  int laps = 1;
  // Where the drawn pass adds a line for each frame: milliseconds, of those drawing and in the
  // driver, place, the stage played or 0, and 1 in a load. Runs of places side by side can then be
  // taken together.
  std::string framesFile;
};

// Plays the whole game several times over, and prints its figures. False if a pass failed.
bool Game(const GameOptions& options);

}  // namespace bench

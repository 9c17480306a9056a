#pragma once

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

// Plays the whole game several times over, and prints its figures. False if a pass failed.
bool Game();

}  // namespace bench

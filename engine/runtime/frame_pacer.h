#pragma once

#include <chrono>

namespace engine {

// Keeps frames to a rate by sleeping between them.
class FramePacer {
 public:
  // Sleeps until the next frame is due, and returns the seconds since the last one began.
  double WaitForFrame(int framesPerSecond);

 private:
  using Clock = std::chrono::steady_clock;

  Clock::time_point _lastFrame = Clock::now();
  Clock::time_point _due = _lastFrame;
};

}  // namespace engine

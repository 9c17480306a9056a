#include "engine/runtime/frame_pacer.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace engine {

double FramePacer::WaitForFrame(int framesPerSecond) {
  const auto period = Clock::duration(std::chrono::seconds(1)) / framesPerSecond;
  std::this_thread::sleep_until(_due);
  const Clock::time_point now = Clock::now();
  // Oversleeping is made up for, but a stall is not followed by a burst of frames.
  _due = std::max(_due + period, now);
  return std::chrono::duration<double>(now - std::exchange(_lastFrame, now)).count();
}

}  // namespace engine

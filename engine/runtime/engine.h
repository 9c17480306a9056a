#pragma once

#include <functional>

#include "engine/base/time.h"

namespace engine {

// One run of the engine. Destroying it destroys every scene, task and global.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // One frame, `elapsedSeconds` after the last.
  void Step(double elapsedSeconds = 1.0 / 60);

  // Called when the frame is ready to be seen. A run without a window leaves it empty.
  std::function<void()> present;

 private:
  void RunFixedSteps();

  double _unsimulated = 0;  // scaled seconds that physics has yet to cover
};

}  // namespace engine

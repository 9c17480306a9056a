#pragma once

#include <functional>

namespace pondero {

// Moves work onto the main thread, where it runs in order at the start of the next frame. Unlike
// with PostToMain, what an action queues runs in that same frame. An action that throws is logged,
// and those after it wait a frame.
class ThreadDispatcher {
 public:
  static void AddAction(std::function<void()> action);  // From any thread.
};

}  // namespace pondero

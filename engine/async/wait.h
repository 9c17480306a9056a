#pragma once

#include <functional>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"

namespace engine {

// None of these ends in the frame in which it began, but EndOfFrame. A cancelled token ends the
// wait with CancelledError.

// Game time: stands still while the game is paused.
Task<> Delay(double seconds, const CancellationToken& token = {});
Task<> DelayRealtime(double seconds, const CancellationToken& token = {});
Task<> NextFrame(const CancellationToken& token = {});
Task<> NextFixedStep();
// After this frame's layout and drawing.
Task<> EndOfFrame();

// Asks now, and then once a frame.
Task<> WaitUntil(std::function<bool()> condition, const CancellationToken& token = {});

// Ends when all have ended, with the first one's failure if any failed.
Task<> WhenAll(std::vector<AnyTask> tasks);
// The index of the first to end, in whatever way; await that one to get its outcome.
Task<int> WhenAny(std::vector<AnyTask> tasks);
// Whether the task ended within so many real seconds. It goes on either way.
Task<bool> EndsWithin(AnyTask task, double seconds);

template <std::derived_from<AnyTask>... Tasks>
Task<> WhenAll(const Tasks&... tasks) {
  return WhenAll(std::vector<AnyTask>{tasks...});
}
template <class T>
Task<> WhenAll(const std::vector<Task<T>>& tasks) {
  return WhenAll(std::vector<AnyTask>(tasks.begin(), tasks.end()));
}
template <std::derived_from<AnyTask>... Tasks>
Task<int> WhenAny(const Tasks&... tasks) {
  return WhenAny(std::vector<AnyTask>{tasks...});
}

}  // namespace engine

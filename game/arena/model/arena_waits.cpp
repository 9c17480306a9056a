#include "game/arena/model/arena_waits.h"

#include "engine/async/wait.h"
#include "engine/base/time.h"

namespace pondero {

// Both look once a frame, which keeps nothing waiting on a token that never fires.
Task<> AwaitUnlessCancelled(AnyTask task, CancellationToken token) {
  token.ThrowIfCancelled();
  if (!task.IsDone()) co_await WaitUntil([=] { return task.IsDone() || token.IsCancelled(); });
  token.ThrowIfCancelled();
  co_await task;
}

Task<bool> EndsWithinUnlessCancelled(AnyTask task, double seconds, CancellationToken token) {
  token.ThrowIfCancelled();
  const double deadline = Time::Real() + seconds;
  if (!task.IsDone()) {
    co_await WaitUntil(
        [=] { return task.IsDone() || token.IsCancelled() || Time::Real() >= deadline; });
  }
  token.ThrowIfCancelled();
  co_return task.IsDone();
}

}  // namespace pondero

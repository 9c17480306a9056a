#pragma once

#include <utility>

#include "engine/async/task.h"

namespace engine {

// A started routine. A default-made handle is not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::TaskState> state);

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  // The routine never goes on from its present, or next, wait.
  void Stop() const;
  // Whether the code running now is this routine's (or that of a routine that it awaits), or it
  // was started by the running routine, or by one that that one started; or, while no routine's
  // code runs, it was started in this frame by code that was no routine's: most likely by the
  // same answer to an event.
  bool IsOfCurrent() const;

 private:
  std::weak_ptr<detail::TaskState> _state;
};

// A coroutine that can be stopped from outside. It does nothing until Component::StartRoutine
// starts it, or another routine awaits it; then it ends for good when its object is hidden.
class [[nodiscard]] Routine {
 public:
  struct promise_type : detail::Returning<void> {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  ~Routine();

  // Starting takes two steps, since the routine's first step may already need stopping.
  // `kept` lives as long as the routine does.
  RoutineHandle Prepare(std::shared_ptr<const void> kept);
  void Begin();

  bool await_ready() const { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const { _nested->ThrowUnlessSucceeded(); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}

  Handle _handle;
  std::shared_ptr<detail::TaskState> _nested;
};

}  // namespace engine

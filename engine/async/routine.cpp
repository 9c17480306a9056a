/*
 * Starts, stops and nests routines by way of a stop flag. Prepare makes a new flag, while an
 * awaited routine takes over its parent's, so stopping the parent stops both. Either has to happen
 * before Begin, which runs the coroutine to its first wait.
 */
#include "engine/async/routine.h"

#include "engine/base/time.h"

namespace engine {

RoutineHandle::RoutineHandle(std::shared_ptr<detail::TaskState> state) : _state(state) {}

bool RoutineHandle::IsRunning() const {
  const auto state = _state.lock();
  return state && !state->IsDone() && state->MayGoOn();
}

void RoutineHandle::Stop() const {
  const auto state = _state.lock();
  if (!state) return;
  state->stop->stopped = true;
  if (const auto waiting = state->stop->waiting.lock()) waiting->Discard();
}

Routine::~Routine() {
  // Begin and a move both empty the handle, so only a routine that was never begun is destroyed
  // here.
  if (_handle) _handle.destroy();
}

RoutineHandle Routine::Prepare(std::shared_ptr<const void> kept) {
  const auto& state = _handle.promise().State();
  state->stop = std::make_shared<detail::StopFlag>();
  if (const detail::StopFlag* running = detail::RunningRoutine())
    state->stop->launcher = running->weak_from_this();
  state->stop->frame = Time::Frame();
  state->KeepAlive(std::move(kept));
  return RoutineHandle(state);
}

void Routine::Begin() {
  // A copy, since the coroutine may finish and free its state while `scope` still uses the flag.
  const std::shared_ptr<detail::StopFlag> stop = _handle.promise().State()->stop;
  const detail::RunningScope scope(stop.get());
  std::exchange(_handle, {}).resume();
}

bool RoutineHandle::IsOfCurrent() const {
  const auto state = _state.lock();
  if (!state || !state->stop) return false;
  if (!detail::RunningRoutine())
    return state->stop->launcher.expired() && state->stop->frame == Time::Frame();
  return detail::IsOfRunning(state->stop);
}

bool Routine::await_suspend(Handle parent) {
  const auto& parentState = parent.promise().State();
  _nested = _handle.promise().State();
  _nested->stop = parentState->stop;
  Begin();
  // The child ended without waiting, so the parent goes straight on.
  if (_nested->IsDone()) return false;
  // The stop flag must keep pointing at the innermost wait; the parent falls with its child.
  const auto innermost = parentState->stop->waiting;
  detail::Suspend(parent, parentState, *_nested);
  parentState->stop->waiting = innermost;
  return true;
}

}  // namespace engine

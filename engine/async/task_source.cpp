/*
 * Settles a task by hand and wakes its waiters, at once for Resume::Inline and through PostToMain
 * otherwise.
 */
#include "engine/async/task_source.h"

#include "engine/async/worker.h"
#include "engine/base/error.h"

namespace engine::detail {

TaskSourceBase::TaskSourceBase(TaskState* state, Resume resume)
    : _producer(new Producer{std::shared_ptr<TaskState>(state), resume}) {}

// A null error means success, which is how TrySetResult comes through here too. A task already
// done is left unchanged.
bool TaskSourceBase::TrySetError(std::exception_ptr error) const {
  if (IsDone()) return false;
  const std::shared_ptr<TaskState> state = State();  // a waiter may destroy this source
  state->Settle(std::move(error));
  if (_producer->resume == Resume::Inline) {
    state->Notify();
  } else {
    PostToMain([state] { state->Notify(); });
  }
  return true;
}

bool TaskSourceBase::TrySetCancelled() const { return TrySetError(CancelledError()); }

}  // namespace engine::detail

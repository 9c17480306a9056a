/*
 * Passes questions and callbacks on to the state that a task shares with its copies, and treats a
 * missing state as a task that has already succeeded.
 */
#include "engine/async/task.h"

namespace engine {

using Status = detail::TaskState::Status;

bool AnyTask::IsDone() const { return !_state || _state->IsDone(); }
bool AnyTask::Succeeded() const { return !_state || _state->GetStatus() == Status::Succeeded; }
bool AnyTask::Failed() const { return _state && _state->GetStatus() == Status::Failed; }
bool AnyTask::Cancelled() const { return _state && _state->GetStatus() == Status::Cancelled; }
std::exception_ptr AnyTask::Error() const { return _state ? _state->ObserveError() : nullptr; }

void AnyTask::OnDone(std::function<void()> callback) const {
  if (_state) {
    _state->AddWaiter(std::move(callback));
  } else {
    callback();
  }
}

void AnyTask::OnDone(const Owner& owner, std::function<void()> callback) const {
  // The owner is checked when the task ends, not now, and the callback runs after a failure or a
  // cancellation too.
  OnDone([life = owner.GetLife(), callback = std::move(callback)] {
    if (life.IsAlive()) callback();
  });
}

void AnyTask::KeepAlive(std::shared_ptr<const void> something) const {
  if (_state) _state->KeepAlive(std::move(something));
}

void AnyTask::TieTo(const Owner& owner) const {
  if (_state) _state->TieTo(owner);
}

void AnyTask::await_resume() const {
  // Here a failure reaches the awaiting coroutine, thrown out of its co_await.
  if (_state) _state->ThrowUnlessSucceeded();
}

}  // namespace engine

/*
 * Carries a task from pending to its outcome, and coroutines from waiting to running or discarded.
 * Suspend wraps a handle in a Suspension and gives it to the awaited state; Settle must come
 * before Notify, which resumes the waiters. A Suspension let go without being resumed only queues
 * its handle, and DestroyDiscardedCoroutines frees the queued frames later.
 */
#include "engine/async/task_state.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"

namespace engine::detail {
namespace {

struct Coroutines {
  std::unordered_set<Suspension*> waiting;
  std::vector<std::coroutine_handle<>> discarded;
};

// Not a Global: the globals' own destructors discard coroutines.
Coroutines& All() {
  static auto& all = *new Coroutines;
  return all;
}

// An exception_ptr shows its type only when rethrown. The error must not be null, which Settle
// checks first.
bool IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const CancelledError&) {
    return true;
  } catch (...) {
    return false;
  }
}

thread_local const StopFlag* running = nullptr;

}  // namespace

const StopFlag* RunningRoutine() { return running; }

bool IsOfRunning(std::shared_ptr<const StopFlag> flag) {
  // Climbs from a routine to its launcher: if A started B and B started C, C's flag is found while
  // A runs. A launcher already freed ends the climb with false.
  for (; flag && running; flag = flag->launcher.lock()) {
    if (flag.get() == running) return true;
  }
  return false;
}

RunningScope::RunningScope(const StopFlag* flag) : _outer(std::exchange(running, flag)) {}

RunningScope::~RunningScope() { running = _outer; }

TaskState::~TaskState() {
  if (_status == Status::Failed && !_observed) Log::Exception(_error);
}

std::exception_ptr TaskState::ObserveError() {
  // A look at a pending task does not count, so a later failure is still logged.
  _observed = IsDone();
  return _error;
}

void TaskState::ThrowUnlessSucceeded() {
  if (!IsDone()) throw InvalidOperationError("The task has not finished.");
  if (ObserveError()) std::rethrow_exception(_error);
}

void TaskState::Settle(std::exception_ptr error) {
  _status = !error ? Status::Succeeded : IsCancellation(error) ? Status::Cancelled : Status::Failed;
  _error = std::move(error);
}

void TaskState::Notify() {
  // Both lists move to locals, as a waiter may drop the last reference to this state while the
  // loop runs.
  const auto kept = std::exchange(_kept, {});
  for (const Waiter& waiter : std::exchange(_waiters, {})) {
    if (waiter.coroutine) {
      waiter.coroutine->Resume();
    } else {
      Guarded(waiter.callback);
    }
  }
}

void TaskState::Abandon() {
  if (IsDone()) return;
  _abandoned = true;
  const auto kept = std::exchange(_kept, {});
  const auto waiters = std::exchange(_waiters, {});
}

void TaskState::AddWaiter(std::shared_ptr<Suspension> coroutine) {
  if (!_abandoned) _waiters.push_back({std::move(coroutine), {}});
}

void TaskState::AddWaiter(std::function<void()> callback) {
  if (IsDone()) {
    Guarded(callback);
  } else if (!_abandoned) {
    _waiters.push_back({{}, std::move(callback)});
  }
}

bool TaskState::IsWanted() const {
  // With no waiters yet, the task still counts as wanted.
  return _waiters.empty() || std::ranges::any_of(_waiters, [](const Waiter& waiter) {
           return !waiter.coroutine || waiter.coroutine->CanResume();
         });
}

void TaskState::KeepAlive(std::shared_ptr<const void> something) {
  if (!IsDone() && !_abandoned && something) _kept.push_back(std::move(something));
}

void TaskState::TieTo(const Owner& owner) {
  // An owner that cannot be kept in memory is watched instead. The coroutine's own comes first.
  if (auto shared = owner.weak_from_this().lock()) {
    KeepAlive(std::move(shared));
  } else if (!_tie.Id()) {
    _tie = owner.GetLife();
  }
}

Suspension::Suspension(std::coroutine_handle<> handle, std::shared_ptr<TaskState> own)
    : _handle(handle), _own(std::move(own)) {
  All().waiting.insert(this);
}

Suspension::~Suspension() {
  Discard();
  All().waiting.erase(this);
}

void Suspension::Resume() {
  if (CanResume()) {
    // Held here because _own is let go before the coroutine runs, while the scope keeps only a raw
    // pointer.
    const std::shared_ptr<StopFlag> stop = _own->stop;
    const RunningScope scope(stop.get());
    _own.reset();  // so that a failure is logged as soon as the coroutine ends
    std::exchange(_handle, {}).resume();
  } else {
    Discard();
  }
}

void Suspension::Discard() {
  if (_handle) All().discarded.push_back(std::exchange(_handle, {}));
}

void Suspend(std::coroutine_handle<> handle, const std::shared_ptr<TaskState>& own,
             TaskState& awaited) {
  auto suspension = std::make_shared<Suspension>(handle, own);
  if (own->stop) own->stop->waiting = suspension;
  // If the coroutine may not go on, the suspension is freed on return and its destructor discards
  // the handle.
  if (own->MayGoOn()) awaited.AddWaiter(std::move(suspension));
}

void DestroyDiscardedCoroutines() {
  const DiscardingScope discarding;
  // Destroying a frame may discard further coroutines, so this repeats until none are left.
  while (!All().discarded.empty()) {
    for (const auto handle : std::exchange(All().discarded, {})) handle.destroy();
  }
}

void DestroyAllCoroutines() {
  for (Suspension* suspension : All().waiting) suspension->Discard();
  DestroyDiscardedCoroutines();
}

PromiseBase::PromiseBase(TaskState* state) : _state(state) {}

PromiseBase::~PromiseBase() {
  // Finish has moved _state out, so this is only for a frame destroyed before its end.
  if (_state) _state->Abandon();
}

void PromiseBase::Finish(std::coroutine_handle<> handle) noexcept {
  // Taken out first, as destroying the frame destroys this promise too. The frame is gone before
  // any waiter goes on.
  const std::shared_ptr<TaskState> state = std::move(_state);
  state->Settle(std::move(_error));
  handle.destroy();
  state->Notify();
}

Returning<void>::Returning() : PromiseBase(new TypedState<void>) {}

}  // namespace engine::detail

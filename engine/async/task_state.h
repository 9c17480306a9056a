#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/owner.h"

// The machinery under Task and Routine. Nothing outside engine/async needs it.
namespace engine::detail {

class Suspension;

// Shared by a routine and the routines that it awaits, so that one stop ends them all.
struct StopFlag : std::enable_shared_from_this<StopFlag> {
  bool stopped = false;
  std::weak_ptr<Suspension> waiting;
  // The routine whose code started this one, if any, and the frame in which it was started.
  std::weak_ptr<const StopFlag> launcher;
  int64_t frame = 0;
};

// The routine whose code runs now, if any: set while a coroutine runs, to its routine's flag, and
// to none for a task's.
const StopFlag* RunningRoutine();
// Whether `flag` is the running routine's, or that of one that it started, or that one started.
bool IsOfRunning(std::shared_ptr<const StopFlag> flag);
class RunningScope {
 public:
  explicit RunningScope(const StopFlag* flag);
  ~RunningScope();
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  const StopFlag* _outer;
};

// The outcome of a task, and those who wait for it.
class TaskState {
 public:
  enum class Status { Pending, Succeeded, Failed, Cancelled };

  TaskState() = default;
  TaskState(const TaskState&) = delete;
  TaskState& operator=(const TaskState&) = delete;
  // Logs a failure that nobody has looked at.
  virtual ~TaskState();

  Status GetStatus() const { return _status; }
  bool IsDone() const { return _status != Status::Pending; }
  std::exception_ptr ObserveError();
  void ThrowUnlessSucceeded();

  // Records the outcome; Notify then resumes the waiters.
  void Settle(std::exception_ptr error);
  void Notify();
  // Nobody is left who could finish this task, so its waiters are thrown away too.
  void Abandon();

  void AddWaiter(std::shared_ptr<Suspension> coroutine);
  void AddWaiter(std::function<void()> callback);
  // False once everyone who waited has been stopped or freed.
  bool IsWanted() const;

  void KeepAlive(std::shared_ptr<const void> something);
  void TieTo(const Owner& owner);
  bool MayGoOn() const { return !_tie.IsFreed() && !(stop && stop->stopped); }

  std::shared_ptr<StopFlag> stop;  // routines only

 private:
  struct Waiter {
    std::shared_ptr<Suspension> coroutine;
    std::function<void()> callback;
  };

  Status _status = Status::Pending;
  bool _observed = false;
  bool _abandoned = false;
  std::exception_ptr _error;
  std::vector<Waiter> _waiters;
  std::vector<std::shared_ptr<const void>> _kept;
  Life _tie;
};

template <class T>
struct TypedState final : TaskState {
  std::optional<T> value;
};
template <>
struct TypedState<void> final : TaskState {};

// A coroutine that is waiting. Whoever holds this may resume it once; when nobody does, the
// coroutine is thrown away at the end of the frame.
class Suspension {
 public:
  Suspension(std::coroutine_handle<> handle, std::shared_ptr<TaskState> own);
  ~Suspension();
  Suspension(const Suspension&) = delete;
  Suspension& operator=(const Suspension&) = delete;

  bool CanResume() const { return _handle && _own->MayGoOn(); }
  void Resume();
  void Discard();

 private:
  std::coroutine_handle<> _handle;
  std::shared_ptr<TaskState> _own;
};

void Suspend(std::coroutine_handle<> handle, const std::shared_ptr<TaskState>& own,
             TaskState& awaited);
void DestroyDiscardedCoroutines();
void DestroyAllCoroutines();

class PromiseBase {
 public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { promise.Finish(handle); }
    void await_resume() const noexcept {}
    PromiseBase& promise;
  };

  explicit PromiseBase(TaskState* state);
  ~PromiseBase();
  PromiseBase(const PromiseBase&) = delete;
  PromiseBase& operator=(const PromiseBase&) = delete;

  FinalAwaiter final_suspend() noexcept { return {*this}; }
  void unhandled_exception() { _error = std::current_exception(); }
  const std::shared_ptr<TaskState>& State() const { return _state; }

 private:
  void Finish(std::coroutine_handle<> handle) noexcept;

  std::shared_ptr<TaskState> _state;
  std::exception_ptr _error;
};

template <class T>
struct Returning : PromiseBase {
  Returning() : PromiseBase(new TypedState<T>) {}
  void return_value(T value) {
    static_cast<TypedState<T>&>(*State()).value.emplace(std::move(value));
  }
};
template <>
struct Returning<void> : PromiseBase {
  Returning();
  void return_void() {}
};

}  // namespace engine::detail

#pragma once

#include <type_traits>

#include "engine/async/task_state.h"
#include "engine/base/error.h"

namespace engine {

// What every Task<T> can do whatever its result. A default-made task has already succeeded.
class AnyTask {
 public:
  bool IsDone() const;
  bool Succeeded() const;
  bool Failed() const;
  bool Cancelled() const;
  // Null unless it failed or was cancelled. Asking counts as having handled the failure.
  std::exception_ptr Error() const;

  // Calls back when the task ends in any way; at once if it already has.
  void OnDone(std::function<void()> callback) const;
  void OnDone(const Owner& owner, std::function<void()> callback) const;

  // Holds something, or an owner, in memory until the task ends.
  void KeepAlive(std::shared_ptr<const void> something) const;
  void TieTo(const Owner& owner) const;

  bool await_ready() const { return IsDone(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> handle) const {
    detail::Suspend(handle, handle.promise().State(), *_state);
  }
  void await_resume() const;

 protected:
  AnyTask() = default;
  explicit AnyTask(std::shared_ptr<detail::TaskState> state) : _state(std::move(state)) {}

  std::shared_ptr<detail::TaskState> _state;
};

// A coroutine on the main thread. It starts at once and runs to its first real wait. It can be
// awaited by any number of others, polled, or dropped (a failure is then logged).
//
// A member coroutine of an Owner keeps that owner's memory alive, so it may go on after its
// component has been destroyed. Take arguments by value: a reference would not outlast the wait.
template <class T = void>
class Task : public AnyTask {
 public:
  struct promise_type : detail::Returning<T> {
    promise_type() = default;
    explicit promise_type(const Owner& self, const auto&...) { this->State()->TieTo(self); }
    Task get_return_object() { return Task(this->State()); }
    std::suspend_never initial_suspend() noexcept { return {}; }
  };

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState> state) : AnyTask(std::move(state)) {}

  // Throws what the task threw, or InvalidOperationError when it has not finished.
  T Result() const {
    AnyTask::await_resume();
    if constexpr (!std::is_void_v<T>) {
      if (!_state) {
        // A default-made task, such as an empty AsyncFn gives, has the default result.
        if constexpr (std::is_default_constructible_v<T>) return T();
        throw InvalidOperationError("This task has no result to give.");
      }
      auto& value = static_cast<detail::TypedState<T>&>(*_state).value;
      if (!value) throw InvalidOperationError("This task has no result to give.");
      if constexpr (std::is_copy_constructible_v<T>) {
        return *value;
      } else {
        return std::move(*value);
      }
    }
  }
  T await_resume() const { return Result(); }
};

inline Task<> CompletedTask() { return {}; }

template <class T>
Task<T> CompletedTask(T value) {
  co_return value;
}

// Starts a coroutine lambda and keeps it, with its captures, in memory until it has finished.
template <class Lambda>
auto Run(Lambda lambda) {
  const auto kept = std::make_shared<Lambda>(std::move(lambda));
  auto task = (*kept)();
  task.KeepAlive(kept);
  return task;
}

// A stored asynchronous callback: AsyncFn<bool(int)> takes an int and returns Task<bool>. Unlike a
// std::function it keeps a coroutine lambda alive while it runs. An empty one is done at once.
template <class Signature = void()>
class AsyncFn;

template <class T, class... Args>
class AsyncFn<T(Args...)> {
 public:
  AsyncFn() = default;
  AsyncFn(std::nullptr_t) {}
  template <class Function>
    requires(!std::is_same_v<Function, AsyncFn> &&
             std::is_invocable_r_v<Task<T>, Function&, Args...>)
  AsyncFn(Function function)
      : _function(std::make_shared<std::function<Task<T>(Args...)>>(std::move(function))) {}

  explicit operator bool() const { return _function && *_function; }

  Task<T> operator()(Args... args) const {
    if (!*this) return {};
    const auto function = _function;
    Task<T> task = (*function)(std::forward<Args>(args)...);
    task.KeepAlive(function);
    return task;
  }

 private:
  std::shared_ptr<std::function<Task<T>(Args...)>> _function;
};

}  // namespace engine

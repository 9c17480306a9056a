#pragma once

#include "engine/async/task_source.h"
#include "game/libs/prelude.h"

namespace pondero {

// Runs asynchronous steps one after another. With nothing under way a step starts at once, and one
// that fails does not hold up the next.
class TaskChain {
 public:
  template <class T = void>
  Task<T> Enqueue(std::type_identity_t<AsyncFn<T()>> step) {
    const TaskSource<> ended;
    const Task<T> task = RunAfter<T>(std::exchange(_last, ended.GetTask()), std::move(step));
    task.OnDone([ended] { ended.TrySetResult(); });
    return task;
  }

 private:
  template <class T>
  static Task<T> RunAfter(Task<> previous, AsyncFn<T()> step) {
    co_await previous;
    co_return co_await step();
  }

  Task<> _last;
};

}  // namespace pondero

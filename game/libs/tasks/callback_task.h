#pragma once

#include <functional>
#include <memory>

#include "engine/async/worker.h"
#include "game/libs/prelude.h"
#include "game/libs/tasks/thread_dispatcher.h"

namespace pondero {

// Turns a call that answers through a callback, which may come on any thread, into a task that
// ends on the main thread. The first answer counts.
template <class T>
Task<T> TaskFromCallback(const std::function<void(std::function<void(T)>)>& registerCallback) {
  // A task source must end on the main thread, whichever thread drops the callback last.
  const std::shared_ptr<TaskSource<T>> source(new TaskSource<T>, [](TaskSource<T>* last) {
    std::shared_ptr<TaskSource<T>> owner(last);
    if (!IsMainThread()) PostToMain([owner = std::move(owner)] {});
  });
  registerCallback([source](T value) {
    ThreadDispatcher::AddAction(
        [source, value = std::move(value)] { source->TrySetResult(value); });
  });
  return source->GetTask();
}

}  // namespace pondero

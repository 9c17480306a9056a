#pragma once

#include <functional>
#include <string>

#include "engine/async/worker.h"
#include "game/libs/prelude.h"
#include "game/libs/tasks/thread_dispatcher.h"

namespace pondero {

struct TarvoUtil {
  // The game counts as Android everywhere.
  static constexpr bool IsEditor = false;
  static constexpr bool IsAndroid = true;
  static constexpr bool IsIOS = false;

  // Without blanks, and ten characters at most.
  static std::string GetShortenedAndCleanedGameName(std::string productName = "Pondero") {
    std::erase(productName, ' ');
    return productName.substr(0, 10);
  }

  // Turns a call that answers through a callback into a task. The first answer counts.
  template <class T>
  static Task<T> ConvertToTask(
      const std::function<void(std::function<void(T)>)>& registerCallback) {
    const TaskSource<T> source;
    registerCallback([source](T value) { source.TrySetResult(std::move(value)); });
    return source.GetTask();
  }

  // The same for a callback that may come on any thread.
  template <class T>
  static Task<T> ConvertToTaskOnMainThread(
      const std::function<void(std::function<void(T)>)>& registerCallback) {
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
};

}  // namespace pondero

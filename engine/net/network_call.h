#pragma once

#include <functional>
#include <memory>

#include "engine/async/cancellation.h"
#include "engine/async/task_source.h"

namespace engine {

// A blocking network call asks this every kNetworkPollMs or so, and gives up when it says yes.
using ShouldStop = std::function<bool()>;
constexpr int kNetworkPollMs = 20;

namespace detail {
void StartNetworkCall(std::function<void(const ShouldStop&)> job, std::function<void()> deliver,
                      CancellationToken token, bool holdsDrivenClock);
}

// Runs a step that cannot be interrupted, such as a name lookup, on a thread of its own, and calls
// `check` while it waits: when that throws, the step is left to end by itself, and the network
// calls wait for it as the program shuts down. The step must not throw. From a network call's
// thread.
void RunUninterruptible(std::function<void()> step, const std::function<void()>& check);

// Runs a blocking call on a thread of its own, where a slow peer keeps no other work waiting, and
// resumes on the main thread. The call is told to stop by the token, and when the program ends.
template <class T>
Task<T> RunNetworkCall(std::function<T(const ShouldStop&)> call, const CancellationToken& token,
                       bool holdsDrivenClock = true) {
  struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
  };
  const auto outcome = std::make_shared<Outcome>();
  const TaskSource<T> source;
  detail::StartNetworkCall(
      [outcome, call = std::move(call)](const ShouldStop& shouldStop) {
        try {
          outcome->value = call(shouldStop);
        } catch (...) {
          outcome->error = std::current_exception();
        }
      },
      [outcome, source] {
        if (outcome->value) source.TrySetResult(std::move(*outcome->value));
        source.TrySetError(outcome->error);
      },
      token, holdsDrivenClock);
  return source.GetTask();
}

}  // namespace engine

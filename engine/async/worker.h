#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/async/task_source.h"
#include "engine/base/main_thread.h"

namespace engine {

// Runs the action on the main thread at the start of the next frame. Any thread may call this.
void PostToMain(std::function<void()> action);

// Stands for work under way on another thread. While any is, a driven clock stands still, and
// results arrive in the order in which the work began: that is what makes a run repeatable.
// Make it on the main thread; copies are the same work.
class BackgroundWork {
 public:
  BackgroundWork();
  // Ends the work, from any thread. The action runs, and is destroyed, on the main thread.
  // Dropping the last copy ends the work too.
  void Finish(std::function<void()> onMainThread) const;

 private:
  struct Ticket;
  std::shared_ptr<Ticket> _ticket;
};

// Runs a job on a worker, and tells the main thread nothing of its end: for work that nothing in a
// frame waits for, so that the clock of a scripted run does not wait for it either. Main thread.
// The job must touch no Ref, event, task or Global.
void RunOnWorkerDetached(std::function<void()> job);

namespace detail {
void RunOnWorker(std::function<void()> job, std::function<void()> onMainThread);
}

// Runs a function off the main thread, and resumes on it. The function must touch no Ref, event,
// task or Global.
template <class Job, class T = std::invoke_result_t<Job&>>
Task<T> RunOnWorker(Job job) {
  struct Outcome {
    Job job;
    TaskSource<T> source;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
  };
  const auto outcome = std::make_shared<Outcome>(std::move(job));
  detail::RunOnWorker(
      [raw = outcome.get()] {
        try {
          if constexpr (std::is_void_v<T>) {
            raw->job();
          } else {
            raw->value.emplace(raw->job());
          }
        } catch (...) {
          raw->error = std::current_exception();
        }
      },
      [outcome] {
        if constexpr (!std::is_void_v<T>) {
          if (outcome->value) outcome->source.TrySetResult(std::move(*outcome->value));
        }
        outcome->source.TrySetError(outcome->error);
      });
  return outcome->source.GetTask();
}

}  // namespace engine

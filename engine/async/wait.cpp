/*
 * Makes tasks out of clocks, conditions and frame stages. Enqueue puts a wait, with its
 * TaskSource, in one of three queues, and the Scheduler's calls finish them: RunTimers polls its
 * queue and keeps what is not yet due, while the other two are finished whole. WhenAll and WhenAny
 * watch other tasks instead of a queue.
 */
#include "engine/async/wait.h"

#include <algorithm>

#include "engine/async/scheduler.h"
#include "engine/async/task_source.h"
#include "engine/base/global.h"
#include "engine/base/time.h"

namespace engine {
namespace {

// So that thirty sixtieths of a second make half a second.
constexpr double kSlack = 1e-5;

struct Wait {
  TaskSource<> source;
  int64_t frame = Time::Frame();
  double (*clock)() = nullptr;
  double due = 0;
  std::function<bool()> condition;
  // Not kept by the task: it holds the source, and the two would keep each other for ever.
  CancellationRegistration cancellation;
};

struct Waits {
  std::vector<Wait> timers, fixedStep, endOfFrame;
};

Task<> Enqueue(std::vector<Wait>& queue, Wait wait, const CancellationToken& token) {
  Task<> task = wait.source.GetTask();
  if (token.CanBeCancelled()) {
    wait.cancellation = token.Register([source = wait.source] { source.TrySetCancelled(); });
  }
  if (!task.IsDone()) queue.push_back(std::move(wait));
  return task;
}

bool IsDue(const Wait& wait) {
  if (wait.frame == Time::Frame()) return false;
  if (wait.condition) return wait.condition();
  // Without clock or condition, a wait is due once the frame has changed. With a due time of 10.5,
  // a clock at 10.499995 is enough, as kSlack brings it to 10.500005.
  return !wait.clock || wait.clock() + kSlack >= wait.due;
}

// True when the wait is over in one way or another.
bool Poll(const Wait& wait) {
  // A condition's captures are only good while its waiter is.
  if (wait.source.IsDone() || !wait.source.IsWanted()) return true;
  try {
    if (!IsDue(wait)) return false;
    wait.source.TrySetResult();
  } catch (...) {
    // A condition that throws fails its own wait, and the others are still polled.
    wait.source.TrySetError(std::current_exception());
  }
  return true;
}

void FinishAll(std::vector<Wait>& queue) {
  // The queue is emptied first, so that a wait begun by a resumed waiter stays for the next run.
  for (const Wait& wait : std::exchange(queue, {})) wait.source.TrySetResult();
}

}  // namespace

Task<> Delay(double seconds, const CancellationToken& token) {
  return Enqueue(Global<Waits>().timers, {.clock = Time::Now, .due = Time::Now() + seconds}, token);
}

Task<> DelayRealtime(double seconds, const CancellationToken& token) {
  return Enqueue(Global<Waits>().timers, {.clock = Time::Real, .due = Time::Real() + seconds},
                 token);
}

Task<> NextFrame(const CancellationToken& token) {
  return Enqueue(Global<Waits>().timers, {}, token);
}
Task<> NextFixedStep() { return Enqueue(Global<Waits>().fixedStep, {}, {}); }
Task<> EndOfFrame() { return Enqueue(Global<Waits>().endOfFrame, {}, {}); }

Task<> WaitUntil(std::function<bool()> condition, const CancellationToken& token) {
  if (!token.IsCancelled() && condition()) return {};
  return Enqueue(Global<Waits>().timers, {.condition = std::move(condition)}, token);
}

Task<> WhenAll(std::vector<AnyTask> tasks) {
  std::exception_ptr firstError;
  for (const AnyTask& task : tasks) {
    // WhenAny ends normally even if the task fails, so one failure does not cut the loop short.
    if (!task.IsDone()) co_await WhenAny(task);
    // Later failures stay unobserved, and so are logged.
    if (!firstError) firstError = task.Error();
  }
  if (firstError) std::rethrow_exception(firstError);
}

Task<int> WhenAny(std::vector<AnyTask> tasks) {
  const TaskSource<int> first;
  for (size_t i = 0; i < tasks.size(); ++i) {
    // The callbacks share one source, and only the first to run sets its index. With no tasks,
    // nothing finishes it.
    tasks[i].OnDone([first, i] { first.TrySetResult(static_cast<int>(i)); });
  }
  return first.GetTask();
}

Task<bool> EndsWithin(AnyTask task, double seconds) {
  const CancellationSource timer;
  const int first = co_await WhenAny(task, DelayRealtime(seconds, timer.Token()));
  // Ends the delay, if it lost, instead of leaving it queued until its time comes.
  timer.Cancel();
  co_return first == 0;
}

void Scheduler::RunTimers() {
  std::vector<Wait>& timers = Global<Waits>().timers;
  // Waiters resumed by Poll may add waits, which land in the emptied queue. If older is A, B, C
  // and B's waiter adds D, the queue ends as A, C, D.
  std::vector<Wait> older = std::exchange(timers, {});
  std::erase_if(older, Poll);
  timers.insert(timers.begin(), std::move_iterator(older.begin()), std::move_iterator(older.end()));
}

void Scheduler::RunFixedStepWaits() { FinishAll(Global<Waits>().fixedStep); }
void Scheduler::RunEndOfFrame() { FinishAll(Global<Waits>().endOfFrame); }
void Scheduler::Sweep() { detail::DestroyDiscardedCoroutines(); }

}  // namespace engine

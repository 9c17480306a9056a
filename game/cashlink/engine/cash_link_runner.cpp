/*
 * Carries work to the main thread and gives it a periodic tick. Post runs an action at once on the
 * main thread and queues it from any other; each frame's Pump empties the queue first and then
 * runs the ticks that are due. Bootstrap must be called on the main thread, because it records its
 * caller as that thread. Actions run through RunSafely, so one that throws a standard exception is
 * logged and the next still runs.
 */
#include "game/cashlink/engine/cash_link_runner.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "game/libs/tasks/persistent_component.h"

namespace pondero {
namespace {

struct RunnerState {
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  std::optional<std::thread::id> mainThread;
  std::function<void()> periodic, onResumed;
  Event<> resumed;
  double periodicElapsed = 0;
};

RunnerState& State() {
  static RunnerState state;
  return state;
}

void RunSafely(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    Log::Warning("[CashLink] runner action threw: {}", error.what());
  }
}

void Queue(std::function<void()> action) {
  const std::lock_guard lock(State().mutex);
  State().queue.push_back(std::move(action));
}

}  // namespace

REGISTER_COMPONENT(CashLinkRunner);

void CashLinkRunner::Bootstrap(std::function<void()> onResumed) {
  State().mainThread = std::this_thread::get_id();
  State().onResumed = std::move(onResumed);
  Persistent<CashLinkRunner>("CashLinkRunner");
}

void CashLinkRunner::Teardown() {
  {
    const std::lock_guard lock(State().mutex);
    // Drops actions still waiting, so that none of them runs after the shutdown.
    State().queue.clear();
  }
  State().periodic = nullptr;
  State().periodicElapsed = 0;
  State().mainThread.reset();
  State().onResumed = nullptr;
  if (Ref<CashLinkRunner>& runner = ExistingPersistent<CashLinkRunner>()) {
    Destroy(runner->GetObject());
    // The reference points at the stored handle itself, so this clears it for a later Bootstrap.
    runner = {};
  }
}

void CashLinkRunner::Post(std::function<void()> action) {
  if (!action) return;
  const auto& main = State().mainThread;
  if (main && *main != std::this_thread::get_id()) return Queue(std::move(action));
  RunSafely(action);
}

void CashLinkRunner::Defer(std::function<void()> action) {
  if (action) Queue(std::move(action));
}

void CashLinkRunner::SetPeriodic(std::function<void()> tick) {
  if (!tick) {
    State().periodic = nullptr;
    State().periodicElapsed = 0;
    return;
  }
  // Only a newly started poll begins at zero. Replacing a tick keeps the time already gathered;
  // otherwise frequent calls could put the next tick off again and again.
  if (!State().periodic) State().periodicElapsed = 0;
  State().periodic = std::move(tick);
}

bool CashLinkRunner::HasPeriodic() { return State().periodic != nullptr; }

size_t CashLinkRunner::PendingCount() {
  const std::lock_guard lock(State().mutex);
  return State().queue.size();
}

void CashLinkRunner::SimulatePause(bool paused) {
  if (paused) return;
  // The manager hears first and the subscribers after it. Each has its own RunSafely, so a throw
  // in the first does not silence the second.
  if (State().onResumed) RunSafely(State().onResumed);
  RunSafely([] { State().resumed(); });
}

Event<>& CashLinkRunner::Resumed() { return State().resumed; }

void CashLinkRunner::Pump(double elapsedSeconds) {
  // Runs until the queue is empty, so an action queued by another action still runs in this pump.
  for (;;) {
    std::function<void()> action;
    {
      const std::lock_guard lock(State().mutex);
      if (State().queue.empty()) break;
      // Moved out so that the lock is gone before the action runs: an action that calls Defer
      // takes the same mutex and would otherwise block itself.
      action = std::move(State().queue.front());
      State().queue.pop_front();
    }
    RunSafely(action);
  }
  if (!State().periodic) return;
  State().periodicElapsed += std::max(0.0, elapsedSeconds);
  // The tick is tested each turn because it may switch itself off. With 0.4 seconds gathered and
  // 2.7 more, three ticks run and 0.1 is kept.
  while (State().periodic && State().periodicElapsed >= PeriodicIntervalSeconds) {
    State().periodicElapsed -= PeriodicIntervalSeconds;
    // A copy, since the tick may replace or clear the stored function while it is running.
    const std::function<void()> tick = State().periodic;
    RunSafely(tick);
  }
}

void CashLinkRunner::Update() {
  // After a frame of 30 seconds only one second is counted, so a long stall brings one tick and
  // not a burst.
  Pump(std::min<double>(Time::UnscaledDelta(), PeriodicIntervalSeconds));
}

}  // namespace pondero

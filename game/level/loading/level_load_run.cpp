/*
 * Runs a level load as named steps and reports what goes wrong in them. The load callback is given
 * the run and calls Enter as it goes; each Enter ends the watch on the step before, and a failure
 * is reported under the step entered last. A load that throws is followed by the recovery, as a
 * step of its own. End closes the run, after which no step is watched.
 */
#include "game/level/loading/level_load_run.h"

#include <fmt/format.h>

#include "engine/async/wait.h"
#include "engine/base/scope_exit.h"

namespace pondero {

LevelLoadFailedException::LevelLoadFailedException(const std::string& step,
                                                   const std::string& levelId,
                                                   const std::exception_ptr& cause)
    : LevelLoadException(
          fmt::format("Level load failed at {} ({}): {}", step, levelId, ErrorMessage(cause)), step,
          levelId) {}

LevelLoadStalledException::LevelLoadStalledException(const std::string& step,
                                                     const std::string& levelId, TimeSpan after)
    : LevelLoadException(fmt::format("Level load stalled at {0} ({1}) for {2:.0f} s", step, levelId,
                                     after.TotalSeconds()),
                         step, levelId),
      After(after) {}

LevelLoadRun::LevelLoadRun(std::string levelId, std::shared_ptr<ILevelLoadReporter> reporter,
                           DelayFunction delayAsync, TimeSpan stallAfter)
    : _levelId(std::move(levelId)),
      _reporter(std::move(reporter)),
      _delayAsync(std::move(delayAsync)),
      _stallAfter(stallAfter) {}

Task<LevelLoadOutcome> LevelLoadRun::RunAsync(AsyncFn<bool(LevelLoadRun&)> load,
                                              AsyncFn<> recover) {
  // Covers each way out of the coroutine, so no watch stays active once the run is over.
  const ScopeExit end([this] { End(); });
  try {
    // A load that answers false has stayed by choice: nothing is reported and no recovery runs.
    co_return (co_await load(*this)) ? LevelLoadOutcome::Started : LevelLoadOutcome::Stayed;
  } catch (...) {
    ReportCurrentFailure();
  }
  // C++ allows no co_await inside a catch block, so the recovery starts only after the handler
  // above is left.
  Enter(STEP_RECOVER, true);
  try {
    co_await recover();
    co_return LevelLoadOutcome::Recovered;
  } catch (...) {
    ReportCurrentFailure();
    co_return LevelLoadOutcome::Stayed;
  }
}

void LevelLoadRun::ReportCurrentFailure() {
  // Call this only from inside a catch block; elsewhere std::current_exception is null and the
  // cause is lost.
  _reporter->Report(LevelLoadFailedException(_currentStep, _levelId, std::current_exception()));
}

void LevelLoadRun::Enter(std::string step, bool watched) {
  StopWatching();
  _currentStep = std::move(step);
  _reporter->Breadcrumb(fmt::format("level_load {} {}", _levelId, _currentStep));
  // The watch is not awaited, so the step goes on beside it. After End, a step still leaves its
  // breadcrumb but gets no watch.
  if (watched && !_hasEnded) WatchAsync(_currentStep, _watch.Token());
}

void LevelLoadRun::End() {
  _hasEnded = true;
  StopWatching();
}

// A cancelled source stays cancelled, so a fresh one takes its place for the next watch.
void LevelLoadRun::StopWatching() { std::exchange(_watch, {}).Cancel(); }

// The step is taken by value, because _currentStep may have moved on by the time the delay ends.
Task<> LevelLoadRun::WatchAsync(std::string step, CancellationToken token) {
  try {
    co_await _delayAsync(_stallAfter, token);
  } catch (const std::exception&) {
    co_return;
  }
  // A delay may also return normally when cancelled, as ForegroundDelay does, so a normal return
  // alone does not prove a stall.
  if (!token.IsCancelled())
    _reporter->Report(LevelLoadStalledException(step, _levelId, _stallAfter));
}

Task<> ForegroundDelay::WaitAsync(TimeSpan duration, CancellationToken token,
                                  std::function<double()> clock) {
  double last = clock();
  for (double waited = 0; waited < duration.TotalSeconds() && !token.IsCancelled();) {
    co_await NextFrame();
    const double now = clock();
    const double gap = now - std::exchange(last, now);
    // A gap above the limit is left out whole: frames at 0, 0.5, 40 and 40.5 seconds add up to 1
    // second waited. The last time moves on even then, so the long gap is not counted later.
    if (gap <= MAX_FRAME_GAP_SECONDS) waited += gap;
  }
}

}  // namespace pondero

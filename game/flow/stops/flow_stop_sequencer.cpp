/*
 * Keeps the registered steps and home holds, and lets stops run one at a time. A level return or
 * level end first reserves the sequencer, which keeps pending stops from starting and asks a
 * running one to give way, then waits for the stop before it and hands over to a StopRun. The
 * queue is a chain of end signals: each stop takes the current _activeStopEnd and puts its own in
 * its place. Whoever finishes clears the reservation, signals its end and starts the pending stops
 * again.
 */
#include "game/flow/stops/flow_stop_sequencer.h"

#include <algorithm>

#include "engine/base/required.h"
#include "engine/base/scope_exit.h"
#include "game/flow/stops/stop_run.h"

namespace pondero {

using namespace stops;
using FlowStopAnalytics::ToTelemetryValue;

namespace {

// A question that throws counts as a no, so one failing step drops out of the stop without taking
// the others with it.
bool Allows(const IFlowStopStep& step, std::string_view failure, const auto& question) {
  try {
    return question();
  } catch (...) {
    LogStepFailure(step, failure, std::current_exception());
    return false;
  }
}

// Looks once a frame instead of awaiting previousEnd, because it must be able to give up: false
// means that the earlier stop is still running.
Task<bool> WaitForRunningStopAsync(Task<> previousEnd, FlowStopHostPtr screen) {
  for (float elapsed = 0; screen && !previousEnd.IsDone();) {
    if (elapsed >= RUNNING_STOP_LIMIT_SECONDS) co_return false;
    co_await screen->NextFrameAsync();
    elapsed += FrameSeconds(*screen, screen->ReadScreen());
  }
  co_return true;
}

Task<bool> TakesOverRetryAsync(FlowStopStepPtr step, FlowStopContext context,
                               CancellationToken token) {
  try {
    co_return co_await step->HasSomethingToShowAsync(context, token);
  } catch (const std::exception& error) {
    // A cancellation that the caller asked for is no failure and stays out of the log; a
    // CancelledError without that request is logged.
    if (!token.IsCancelled() || !dynamic_cast<const CancelledError*>(&error)) {
      LogError("step {} failed while checking whether it takes Retry over: {}", step->Id(),
               error.what());
    }
  }
  co_return false;
}

}  // namespace

FlowStopSequencer::FlowStopSequencer(std::shared_ptr<IFlowStopAnalyticsSink> analytics,
                                     std::shared_ptr<IFlowStopPeriodStore> periods,
                                     std::function<LevelFlowConfig()> config)
    : _analytics(Required(std::move(analytics), "analytics")),
      _periods(Required(std::move(periods), "periods")),
      _config(Required(std::move(config), "config")) {}

Disposable FlowStopSequencer::Register(FlowStopStepPtr step) {
  const std::string id = Required(step, "step")->Id();
  if (id.empty()) throw ArgumentError("A flow stop step needs an id.");
  std::erase_if(_registrations, [&](const Registration& old) { return old.step->Id() == id; });
  _registrations.push_back({++_lastSerial, std::move(step)});
  // The handle removes by serial, not by id. If a step registers with serial 1 and its replacement
  // with serial 2, disposing of the first handle finds nothing and leaves the replacement alone.
  return Disposable([self = Ref(this), serial = _lastSerial] {
    if (self) std::erase_if(self->_registrations, [&](auto& it) { return it.serial == serial; });
  });
}

List<FlowStopStepPtr> FlowStopSequencer::StepsFor(FlowStopHostKind host,
                                                  FlowStopReason reason) const {
  List<FlowStopStepPtr> steps;
  // Walks a copy, because a step's answer may itself register or remove steps.
  for (const Registration& registration : List(_registrations)) {
    const IFlowStopStep& step = *registration.step;
    if (Allows(step, "could not tell whether it runs on this host",
               [&] { return step.AllowsHost(host); }) &&
        Allows(step, "could not tell whether it runs on this arrival",
               [&] { return step.AllowsReason(reason); })) {
      steps.push_back(registration.step);
    }
  }
  // Lower priorities come first, and the id settles ties, so the order does not depend on who
  // registered first.
  std::ranges::sort(steps, {}, [](auto& step) { return std::pair(step->Priority(), step->Id()); });
  return steps;
}

bool FlowStopSequencer::IsRegistered(const FlowStopStepPtr& step) const {
  // Compares the pointer, so a step that was replaced under the same id no longer counts as
  // registered.
  return std::ranges::count(_registrations, step, &Registration::step) > 0;
}

// Null if no page is on offer, the page has been left, or it belongs to another step. Claiming
// twice returns the same page.
FlowStopPagePtr FlowStopSequencer::ClaimPage(std::string_view stepId) {
  if (!_offeredPage || _offeredPage->IsLeft() || _offeredPage->StepId() != stepId) return nullptr;
  _offeredPage->MarkClaimed();
  return _offeredPage;
}

void FlowStopSequencer::Send(std::string_view eventName, EventParameters parameters) {
  Safely(fmt::format("send {}", eventName),
         [&] { _analytics->SendEvent(eventName, std::move(parameters)); });
}

Disposable FlowStopSequencer::HoldHome() {
  _holds.push_back({++_lastSerial});
  return Disposable([self = Ref(this), serial = _lastSerial] {
    if (self) std::erase_if(self->_holds, [&](const Hold& it) { return it.serial == serial; });
  });
}

Task<StopScreenState> FlowStopSequencer::WaitFrameAsync(FlowStopHostPtr host) {
  co_await host->NextFrameAsync();
  const StopScreenState screen = host->ReadScreen();
  // Time counts against the holds only while nothing else keeps the screen busy; a popup, a
  // transition or an inactive app stops their clock.
  if (screen.IsFreeIgnoringHolds()) AgeHolds(FrameSeconds(*host, screen));
  co_return screen;
}

void FlowStopSequencer::AgeHolds(float seconds) {
  // Goes backwards, so that removing an entry does not shift those still to be visited. The
  // owner's handle later finds no such serial and does nothing.
  for (int i = _holds.Count() - 1; i >= 0; --i) {
    _holds[i].age += seconds;
    if (_holds[i].age < HOLD_LIMIT_SECONDS) continue;
    _holds.RemoveAt(i);
    LogError("released a home hold that kept an otherwise free home busy for {} s.",
             HOLD_LIMIT_SECONDS);
  }
}

// Drops the boot sequence's popup count as well, since the launch stop will now come after another
// stop.
void FlowStopSequencer::Reserve() {
  _launchChainModalCount = 0;
  _isReserved = true;
  if (_activeStopDrop) _activeStopDrop->Cancel();
}

void FlowStopSequencer::PrepareArrival(FlowStopReason reason) {
  // Reserves even without a host. The reservation lasts until a level return or level end clears
  // it, and no pending stop starts before that.
  Reserve();
  if (!_host) return;
  Safely(fmt::format("prepare home for the {} arrival", ToTelemetryValue(reason)), [&] {
    _host->SetInputLock(true);
    _host->SetBackBlock(true);
    if (reason == FlowStopReason::Win) _host->PrepareLevelAdvance();
  });
}

Task<> FlowStopSequencer::RunLevelReturnAsync(FlowStopRequest request) {
  Reserve();
  // Must be read before BeginActiveStop replaces the signal, or the stop would wait for its own
  // end.
  const Task<> previousEnd = ActiveStopEnd();
  const StopEnd end = BeginActiveStop();
  try {
    co_await previousEnd;
    // Reads _host only after the wait, so a host set in the meantime is the one used.
    co_await RunStopOnAsync(request, _host);
  } catch (const std::exception& error) {
    LogError("could not run the {} stop: {}", ToTelemetryValue(request.reason), error.what());
    ReleaseHome();
  }
  _screenLeftByDroppedStop = nullptr;
  _isReserved = false;
  EndActiveStop(end);
  StartPendingStops();
}

void FlowStopSequencer::ReleaseHome() {
  // Each release has its own guard, so that one failing does not keep the others from being tried.
  if (!_host) return;
  Safely("release the input lock", [&] { _host->SetInputLock(false); });
  Safely("release the back block", [&] { _host->SetBackBlock(false); });
  Safely("drop the prepared level path advance", [&] { _host->ClearLevelAdvance(); });
}

Task<FlowStopOutcome> FlowStopSequencer::RunLevelEndAsync(FlowStopRequest request,
                                                          FlowStopHostPtr screen) {
  // Checked before Reserve, so a wrong request leaves the queue untouched.
  if (request.host != FlowStopHostKind::LevelEnd)
    throw ArgumentError("A level-end stop needs a request for the LevelEnd host.");
  Reserve();
  const Task<> previousEnd = ActiveStopEnd();
  const StopEnd end = BeginActiveStop();
  const std::string_view reason = ToTelemetryValue(request.reason);

  // Stays Failed if anything below throws; a stop skipped for lack of time reports NothingDue
  // instead.
  FlowStopOutcome outcome = FlowStopOutcome::Failed;
  try {
    if (co_await WaitForRunningStopAsync(previousEnd, screen)) {
      outcome = co_await RunStopOnAsync(request, screen);
    } else {
      LogWarning("skipped the level-end {} stop because the running stop did not end within {} s.",
                 reason, RUNNING_STOP_LIMIT_SECONDS);
      outcome = FlowStopOutcome::NothingDue;
    }
  } catch (const std::exception& error) {
    LogError("could not run the level-end {} stop: {}", reason, error.what());
  }
  ReleaseScreenLeftByDroppedStop();
  _isReserved = false;
  // Not awaited: the caller gets its outcome now, even if the earlier stop is still running.
  EndLevelEndStopAsync(previousEnd, end);
  co_return outcome;
}

// A skipped stop keeps its place in the queue until the one before it has ended.
Task<> FlowStopSequencer::EndLevelEndStopAsync(Task<> previousEnd, StopEnd end) {
  co_await previousEnd;
  // A stop that was dropped late may have left its screen locked after the release in
  // RunLevelEndAsync. If a new reservation exists, the locks are left to that stop.
  if (!_isReserved) ReleaseScreenLeftByDroppedStop();
  EndActiveStop(end);
  StartPendingStops();
}

void FlowStopSequencer::EndActiveStop(const StopEnd& end) {
  // A later stop may have queued meanwhile; its signal must stay, or pending stops could start
  // ahead of it.
  if (_activeStopEnd == end) _activeStopEnd = nullptr;
  end->TrySetResult();
}

void FlowStopSequencer::ReleaseScreenLeftByDroppedStop() {
  // Emptied first, so a second call has nothing left to release.
  const FlowStopHostPtr host = std::exchange(_screenLeftByDroppedStop, nullptr);
  if (!host) return;
  Safely("release the input lock a dropped stop left", [&] { host->SetInputLock(false); });
  Safely("release the back block a dropped stop left", [&] { host->SetBackBlock(false); });
}

Task<FlowStopOutcome> FlowStopSequencer::RunStopOnAsync(FlowStopRequest request,
                                                        FlowStopHostPtr screen,
                                                        CancellationToken dropToken) {
  // Comes before the ScopeExit, so a refused call does not clear the flag of the stop that is
  // running.
  if (_isRunning) throw InvalidOperationError("FlowStopSequencer runs one stop at a time.");
  _isRunning = true;
  const ScopeExit stopped([this] { _isRunning = false; });
  const auto run = std::make_shared<StopRun>(this, request, screen, dropToken);
  co_return co_await run->RunAsync();
}

// Asks all candidates side by side and returns true on the first yes, without waiting for slower
// ones. No host, only refusals, or no answer in time all mean false.
Task<bool> FlowStopSequencer::HasRetryTakeoverAsync(FlowStopRequest request) {
  const FlowStopHostPtr host = _host;
  if (!host) co_return false;

  const FlowStopContext context{.reason = FlowStopReason::Loss,
                                .reachedLevelNo = request.reachedLevelNo,
                                .isHomeReturnActive = request.isHomeReturnActive,
                                .periods = _periods};
  const CancellationSource asking;
  List<Task<bool>> answers;
  for (const FlowStopStepPtr& step : StepsFor(FlowStopHostKind::Home, FlowStopReason::Loss)) {
    if (step->TakesOverRetry())
      answers.push_back(TakesOverRetryAsync(step, context, asking.Token()));
  }

  for (float elapsed = 0;;) {
    if (std::ranges::any_of(answers, [](auto& it) { return it.IsDone() && it.Result(); })) {
      Cancel(asking);
      co_return true;
    }
    // Also true for an empty list, so without candidates the answer comes at once, with no frame
    // spent.
    if (std::ranges::all_of(answers, &Task<bool>::IsDone)) co_return false;
    if (elapsed >= ELIGIBILITY_LIMIT_SECONDS) {
      Cancel(asking);
      LogError("got no Retry takeover answer within {} s, so the level restarts in place.",
               ELIGIBILITY_LIMIT_SECONDS);
      co_return false;
    }
    co_await host->NextFrameAsync();
    elapsed += FrameSeconds(*host, host->ReadScreen());
  }
}

}  // namespace pondero

/*
 * Drives one stop from the wait for a free host to a single outcome. RunAsync starts the stop,
 * runs flights, popups and pages in that order, and passes the result to End, which settles pages,
 * locks and the closing event. Waits read the screen through Check, whose exception unwinds the
 * nested coroutines to RunAsync, so a wait without a time limit still ends when the host goes
 * away. Input locks and the arrival event belong together: a start that finds nothing due has done
 * neither.
 */
#include "game/flow/stops/stop_run.h"

#include <algorithm>

namespace pondero {

using namespace stops;
using namespace FlowStopAnalytics;
using enum FlowStopOutcome;

// The level flags are computed from _request, not from the moved-from parameter, so _request must
// stay declared before them. A Win on the LevelEnd host gives _isLevelEnd true and _isLevelReturn
// false. A negative initialShownModals counts as 0, so it cannot widen the step limit.
StopRun::StopRun(Ref<FlowStopSequencer> owner, FlowStopRequest request, FlowStopHostPtr screen,
                 CancellationToken dropToken)
    : _owner(std::move(owner)),
      _host(std::move(screen)),
      _request(std::move(request)),
      _dropToken(std::move(dropToken)),
      _isLevelEnd(_request.host == FlowStopHostKind::LevelEnd),
      _isLevelReturn(!_isLevelEnd && IsLevelReturn(_request.reason)),
      _capCount(std::max(_request.initialShownModals, 0)) {
  ReadLimits();
}

Task<FlowStopOutcome> StopRun::RunAsync() {
  if (!_host) {
    LogError("has no {} screen to run the {} stop on.", HostName(), ReasonName());
    co_return End(FailureOutcome());
  }
  // An unexpected exception is logged below and leaves this value standing: Failed for a level
  // end, Interrupted for home.
  FlowStopOutcome outcome = FailureOutcome();
  try {
    // No lock has been taken and no arrival sent at this point, so End has nothing to undo.
    if (!co_await StartAsync()) co_return NothingDue;
    outcome = co_await RunStepsAsync();
  } catch (const StopEndedException& ended) {
    outcome = ended.outcome;
  } catch (const std::exception& error) {
    LogError("interrupted the {} stop after an unexpected failure: {}", ReasonName(), error.what());
  }
  co_return End(outcome);
}

Task<bool> StopRun::StartAsync() {
  // A level return arrives even with nothing due: it has locks to release and a path to advance.
  if (_isLevelReturn) {
    TakeInputs();
    if (!co_await WaitForFreeHostWithinStartLimitAsync()) {
      LogWarning("ended the {} stop because home was not free within {} s.", ReasonName(),
                 START_LIMIT_SECONDS);
      // The inputs are already taken, so this has to throw: returning false would skip End and
      // leave home locked.
      throw StopEndedException{Interrupted};
    }
    co_await CountReadyAsync();
    Arrive();
    co_return true;
  }

  // Asking the steps can take frames in which the host becomes busy again. The round repeats until
  // the host is still free right after a count that found something due, and only then are the
  // inputs taken.
  do {
    if (!_isLevelEnd) {
      co_await WaitUntilHostIsFreeAsync();
    } else if (!co_await WaitForFreeHostWithinStartLimitAsync()) {
      LogWarning("showed nothing because the level end was not free within {} s.",
                 START_LIMIT_SECONDS);
      co_return false;
    }
    ReadLimits();
    co_await CountReadyAsync();
    if (_dueOnArrival.empty()) co_return false;
  } while (!_owner->IsHostFree(ReadScreen()));
  TakeInputs();
  Arrive();
  co_return true;
}

// The elapsed time is a member and is not reset, so repeated rounds of a level-end start share one
// limit. Frames under a blocking internet popup are not counted. The last line asks about the
// newest screen, so a host that frees up on the final frame still passes.
Task<bool> StopRun::WaitForFreeHostWithinStartLimitAsync() {
  StopScreenState screen = ReadScreen();
  while (!_owner->IsHostFree(screen) && _startElapsed < START_LIMIT_SECONDS) {
    screen = co_await NextFrameAsync();
    if (!screen.isBlockingInternetPopupUp) _startElapsed += FrameSeconds(*_host, screen);
  }
  co_return _owner->IsHostFree(screen);
}

// The answers decide whether the stop starts and which flights play on arrival. Popups and pages
// are asked again at their turn, since an earlier step may have changed what is due.
Task<> StopRun::CountReadyAsync() {
  _steps = _owner->StepsFor(_request.host, _request.reason);
  if (_isLevelEnd)
    std::erase_if(_steps, [](auto& step) { return step->Kind() == FlowStopStepKind::Ambient; });
  _dueOnArrival.clear();
  for (const Step& step : _steps) {
    if (co_await AskAsync(step) == StepAnswer::Due) _dueOnArrival.insert(step);
  }
  _counts.stepsReady = static_cast<int>(_dueOnArrival.size());
}

Task<FlowStopOutcome> StopRun::RunStepsAsync() {
  co_await RunArrivalFlightsAsync();
  for (const Step& step : _steps) {
    if (!IsRunnable(step, FlowStopStepKind::Modal)) continue;
    if (co_await RunModalStepAsync(step)) co_return EndedOnLayout;
    // The player chose to play from the page that this popup led to, so neither further popups nor
    // pages may follow.
    if (_isPlayedFromPage) co_return Completed;
  }
  co_return co_await RunPagesAsync();
}

// Returns true only when the stop has ended on another layout. The index is taken before
// stepsShown rises, so all events of one step carry the same number: with two steps shown it is 3,
// also for its closing.
Task<bool> StopRun::RunModalStepAsync(Step step) {
  const int stepIndex = NextStepIndex();
  const StepAnswer answer = co_await AskAsync(step);
  if (answer == StepAnswer::Failed) {
    SendStep(ACTION_FAILED, step, stepIndex);
    if (!IsAwayFromHost()) co_await WaitUntilHostIsFreeAsync();
  }
  if (answer != StepAnswer::Due) co_return false;
  // With a limit of 3 and one popup already counted at the start, two more can show; the next
  // finds _capCount at 3 and is deferred. Only a due step gets here, so the deferred count holds
  // no steps that had nothing to show.
  if (_capCount >= _counts.stepLimit || IsStartFull(step) || (step->IsIntro() && _isIntroShown)) {
    Defer(step, stepIndex);
    co_return false;
  }

  const Page offer = co_await OfferEndingPageAsync(step);
  if (co_await ShowStepAsync(step, stepIndex, offer) != ShowResult::Shown) co_return false;
  ++_capCount;
  ++_counts.stepsShown;
  _isIntroShown |= step->IsIntro();
  SendStep(ACTION_SHOWN, step, stepIndex);
  co_return co_await WaitForShownStepAsync(step, stepIndex, offer);
}

FlowStopOutcome StopRun::End(FlowStopOutcome outcome) {
  // Recorded first, because a context kept by a step can still call FinishOnHostAsync, which
  // decides by this value.
  _endedWith = outcome;
  WithdrawPage(_owner->_offeredPage);
  if (outcome != Completed) {
    for (const Page& page : _offeredPages) Safely("hand back a page", [&] { page->HandBack(); });
  }
  // Completed and EndedOnLayout leave the token alone, so a flight that outlasted its limit can go
  // on.
  if (outcome == Interrupted || outcome == Dropped || outcome == Failed) Cancel(_cancellation);

  if (outcome == Dropped) {
    // The stop that it gave way to wants the host locked too.
    if (_isInputLocked || _isBackBlocked) _owner->_screenLeftByDroppedStop = _host;
  } else {
    // A level return that ends before arriving, for lack of a host or of a free one, still sends
    // its arrival, so that the finish event below has its counterpart.
    if (_isLevelReturn && !_hasArrived) Arrive();
    if (_host) ReleaseHost(outcome);
  }
  if (_hasArrived) SendStop(ACTION_FINISHED, EndValue(outcome));
  return outcome;
}

void StopRun::ReleaseHost(FlowStopOutcome outcome) {
  Safely("release the input lock", [&] { SetInputLock(false); });
  Safely("release the back block", [&] { SetBackBlock(false); });
  if (_isLevelReturn && outcome == Interrupted)
    Safely("clear the level path advance", [&] { _host->ClearLevelAdvance(); });
  // Popups do not prevent the highlight, but one shown page does, even if the player came back
  // from it.
  if (!_isLevelEnd && outcome == Completed && _pagesShown == 0 &&
      _request.reason == FlowStopReason::Win) {
    Safely("play the Play highlight", [&] { _host->PlayPlayHighlight(); });
  }
}

// The drop is tested first, so a cancelled launch or deferred stop ends as Dropped even if its
// host is gone too. Once a show has started, or on a level return or level end, the drop token no
// longer matters.
StopScreenState StopRun::Check(StopScreenState screen) const {
  if (!_isLevelReturn && !_isLevelEnd && !_hasStartedShowing && _dropToken.IsCancelled())
    throw StopEndedException{Dropped};
  if (!screen.isHostAlive || screen.isCloudRestorePending) throw StopEndedException{Interrupted};
  return screen;
}

Task<StopScreenState> StopRun::NextFrameAsync() {
  co_return Check(co_await _owner->WaitFrameAsync(_host));
}

Task<float> StopRun::NextFrameSecondsAsync() {
  const StopScreenState screen = co_await NextFrameAsync();
  co_return FrameSeconds(*_host, screen);
}

// There is no time limit here; apart from a free host, only an exception from Check ends the wait.
Task<> StopRun::WaitUntilHostIsFreeAsync() {
  for (StopScreenState screen = ReadScreen(); !_owner->IsHostFree(screen);)
    screen = co_await NextFrameAsync();
}

// A task that is given up on, by the limit or by the stop's end, is watched for a late fault.
Task<bool> StopRun::CompletesWithinAsync(AnyTask task, float limit, std::string name,
                                         bool countsOnlyWhileFree) {
  // With countsOnlyWhileFree the clock stands still while something covers the host, so a step may
  // take as long as the player does. True means that the task is done, not that it succeeded:
  // callers still have to look for its error.
  try {
    for (float elapsed = 0; !task.IsDone() && elapsed < limit;) {
      const StopScreenState screen = co_await NextFrameAsync();
      if (!countsOnlyWhileFree || _owner->IsHostFree(screen))
        elapsed += FrameSeconds(*_host, screen);
    }
  } catch (...) {
    ObserveLateFault(task, name);
    throw;
  }
  if (!task.IsDone()) ObserveLateFault(task, name);
  co_return task.IsDone();
}

// A step may keep its context beyond the stop, so the context keeps the run.
FlowStopContext StopRun::Context() {
  return {.reason = _request.reason,
          .reachedLevelNo = _request.reachedLevelNo,
          .isHomeReturnActive = _request.isHomeReturnActive,
          .periods = _owner->_periods,
          .host = _request.host,
          .stopId = _stopId,
          .returnToHost = [host = _host] { return host->ReturnToScreenAsync(); },
          .finishOnHost = [this, kept = shared_from_this()] { return FinishOnHostAsync(); }};
}

// A launch lowers only the step limit: a configured 5 becomes LAUNCH_SHOWN_LIMIT. The page limit
// stays, and IsStartFull bounds popups and pages together.
void StopRun::ReadLimits() {
  const LevelFlowConfig config = _owner->_config();
  _counts.stepLimit = config.maxStepsPerStop;
  _counts.pageLimit = config.maxPagesPerStop;
  if (_request.reason == FlowStopReason::Launch)
    _counts.stepLimit = std::min(_counts.stepLimit, LAUNCH_SHOWN_LIMIT);
}

// A returning player meets two things at most before home is theirs; what else is due waits for a
// later stop, where it is still shown. An introduction may first ask for a name, so at a start it
// comes only first.
bool StopRun::IsStartFull(const Step& step) const {
  if (_request.reason != FlowStopReason::Launch) return false;
  const int shown = _capCount + _pagesShown;
  return shown >= LAUNCH_SHOWN_LIMIT || (shown > 0 && step->IsIntro());
}

void StopRun::TakeInputs() {
  SetInputLock(true);
  SetBackBlock(true);
}

// The host hears only of changes, so End can release a lock that was never taken without touching
// the host.
void StopRun::SetInputLock(bool isLocked) {
  if (std::exchange(_isInputLocked, isLocked) != isLocked) _host->SetInputLock(isLocked);
}

void StopRun::SetBackBlock(bool isBlocked) {
  if (std::exchange(_isBackBlocked, isBlocked) != isBlocked) _host->SetBackBlock(isBlocked);
}

void StopRun::Arrive() {
  _hasArrived = true;
  SendStop(ACTION_ARRIVED);
}

void StopRun::Defer(const Step& step, int stepIndex) {
  ++_counts.stepsDeferred;
  SendStep(ACTION_DEFERRED, step, stepIndex);
}

void StopRun::SendStop(std::string_view action, std::optional<std::string_view> end) {
  _owner->Send(STOP_EVENT_NAME, BuildStopParameters(action, _request, _counts, end));
}

void StopRun::SendStep(std::string_view action, const Step& step, int stepIndex) {
  _owner->Send(STEP_EVENT_NAME,
               BuildStepParameters(action, step->Id(), stepIndex, _request, step->Kind()));
}

}  // namespace pondero

// How a run shows one step, and plays the flights. A step's failure costs only that step.
#include <algorithm>

#include "game/flow/stops/stop_run.h"

namespace pondero {

using namespace stops;
using namespace FlowStopAnalytics;

namespace {

// Leaving the host counts at once. On the host it takes a popup other than the one that was up
// before the show, and the internet popup does not pass for the step's own.
bool IsFirstScreen(const StopScreenState& screen, const Ref<Owner>& popupBefore) {
  if (!screen.isHostActiveLayout) return true;
  if (screen.isHostFocused || screen.isActivePopupInternetPopup) return false;
  return screen.activePopup && screen.activePopup != popupBefore;
}

bool IsPageFirstScreen(const StopScreenState& screen, const Ref<Owner>& layoutBefore) {
  return !screen.isHostActiveLayout && screen.activeLayout && screen.activeLayout != layoutBefore;
}

}  // namespace

// The frame callback runs through Check, so a step that is slow to answer cannot outlive the host.
Task<StepAnswer> StopRun::AskAsync(Step step) {
  return AskStepAsync(std::move(step), Context(), _host, _cancellation.Token(),
                      [this] { return NextFrameAsync(); });
}

Task<bool> StopRun::StartShow(const Step& step, const CancellationToken& token) {
  // Set before the step's code runs: from here on Check no longer lets the stop be dropped, and
  // flights count as showing too.
  _hasStartedShowing = true;
  const auto show = AsTask<bool>([&] { return step->ShowAsync(Context(), token); });
  show.KeepAlive(step);
  return show;
}

Task<StopRun::ShowResult> StopRun::ShowStepAsync(Step step, int stepIndex, Page page) {
  // One page follows another without going back to the host.
  const bool isFromPage = step->Kind() == FlowStopStepKind::Page && IsAwayFromHost();
  if (!isFromPage) co_await PrepareHostForStepAsync();

  // The linked source lets a failed step be cancelled alone, while the end of the stop still
  // reaches it through the parent token.
  const auto showing = CancellationSource::Linked({_cancellation.Token()});
  // Read after the preparation and before the show, so that a popup or layout already up is not
  // taken for the step's screen.
  const StopScreenState before = ReadScreen();
  if (page) {
    // Offered before the show starts, because the step may claim the page while it is still
    // showing. The list keeps the page for End to hand back if the stop does not complete.
    _owner->_offeredPage = page;
    _offeredPages.push_back(page);
  }
  const ShowResult result =
      co_await WatchShowAsync(step, StartShow(step, showing.Token()), before, isFromPage);
  if (result == ShowResult::Shown) co_return result;

  const bool hasFailed = result == ShowResult::Failed;
  if (hasFailed) Cancel(showing);
  WithdrawPage(page);
  SendStep(hasFailed ? ACTION_FAILED : ACTION_SKIPPED, step, stepIndex);
  // Whatever the failed step left open closes first.
  if (hasFailed && !isFromPage) co_await WaitUntilHostIsFreeAsync();
  co_return result;
}

// The order matters: flights need the host back on screen, and they must land or time out before
// the host is awaited as free for the step. A return that fails ends the stop, since nothing more
// can be shown on the host.
Task<> StopRun::PrepareHostForStepAsync() {
  if (IsAwayFromHost() && !co_await ReturnToHostAsync())
    throw StopEndedException{FlowStopOutcome::EndedOnLayout};
  _isHostReturnDeferred = false;
  co_await WaitForNewFlightsAsync();
  co_await WaitUntilHostIsFreeAsync();
  SetBackBlock(true);
}

Task<StopRun::ShowResult> StopRun::WatchShowAsync(Step step, Task<bool> show,
                                                  StopScreenState before, bool isFromPage) {
  // The limit does not run while the step's own screen covers the host.
  if (!co_await CompletesWithinAsync(show, SHOW_LIMIT_SECONDS, "step " + step->Id(), !isFromPage)) {
    LogError("step {} did not finish showing within {} s.", step->Id(), SHOW_LIMIT_SECONDS);
    co_return ShowResult::Failed;
  }
  if (!show.Succeeded()) {
    LogStepFailure(*step, "could not show", show.Error());
    co_return ShowResult::Failed;
  }
  // False without an error means that the step declined to show, which is reported as skipped and
  // is not cancelled.
  if (!show.Result()) co_return ShowResult::Skipped;

  const bool isPage = step->Kind() == FlowStopStepKind::Page;
  // Coming from the host, whatever other layout opens will do. Coming from a page, the old page is
  // still active at first and must not count as the new one.
  const Ref<Owner> layoutBefore = isFromPage ? before.activeLayout : nullptr;
  StopScreenState screen = ReadScreen();
  // The screen may open some frames after the show task is done. The first test happens before any
  // wait, so a screen that is already up costs no frame.
  for (float elapsed = 0;; elapsed += FrameSeconds(*_host, screen)) {
    if (isPage ? IsPageFirstScreen(screen, layoutBefore)
               : IsFirstScreen(screen, before.activePopup)) {
      co_return ShowResult::Shown;
    }
    if (elapsed >= FIRST_SCREEN_LIMIT_SECONDS) break;
    screen = co_await NextFrameAsync();
  }
  LogError("step {} opened no screen within {} s.", step->Id(), FIRST_SCREEN_LIMIT_SECONDS);
  co_return ShowResult::Failed;
}

// Watches the popup until the host is free or the step has finished elsewhere. A claimed page
// takes over the wait, and leaving for an unclaimed one ends the stop once no hold is open. A
// popup that promises no page is simply waited for.
Task<bool> StopRun::WaitForShownStepAsync(Step step, int stepIndex, Page offer) {
  SetBackBlock(false);
  const bool endsOnPage = !step->EndsOnPageId().empty();
  StopScreenState screen = ReadScreen();
  while (!_owner->IsHostFree(screen)) {
    const bool hasLeftForPage = endsOnPage && !screen.isHostActiveLayout;
    if (hasLeftForPage && offer && offer->IsClaimed()) {
      // Between two layouts there may be no active one; the page wait needs the page's own layout
      // to compare with, so another frame passes first.
      if (screen.activeLayout) co_return co_await WaitForEndingPageAsync(step, stepIndex, offer);
    } else if (IsFinishedAwayFromHost(screen, false)) {
      break;
    } else if (hasLeftForPage && !_owner->HasOpenHold()) {
      co_return true;
    }
    screen = co_await NextFrameAsync();
    // Holds age on a free host, which this step will never come back to.
    if (IsFinishedAwayFromHost(screen, true)) _owner->AgeHolds(FrameSeconds(*_host, screen));
  }

  // The host came back by itself, so the return that was put off is no longer owed.
  if (_owner->IsHostFree(screen)) _isHostReturnDeferred = false;
  WithdrawPage(offer);
  SendStep(ACTION_CLOSED, step, stepIndex);
  SetBackBlock(true);
  co_return false;
}

// Applies only when a return was put off: another layout must be active and focused with the
// application active. Open holds delay the finish unless ignored, which the caller does to let
// them age.
bool StopRun::IsFinishedAwayFromHost(const StopScreenState& screen, bool ignoringHolds) const {
  return _isHostReturnDeferred && !screen.isHostActiveLayout && screen.activeLayout &&
         screen.isActiveLayoutFocused && screen.isAppActive &&
         (ignoringHolds || !_owner->HasOpenHold());
}

Task<> StopRun::RunArrivalFlightsAsync() {
  if (_isLevelEnd) co_return;
  const Task<> advance = _request.reason == FlowStopReason::Win ? StartLevelAdvance() : Task<>();
  List<Flight> flights;
  for (const Step& step : _steps) {
    // The answers from the start are reused here. A step that became due since then is picked up
    // by WaitForNewFlightsAsync before the next step shown on the host.
    if (step->Kind() == FlowStopStepKind::Ambient && _dueOnArrival.contains(step))
      flights.push_back(StartFlight(step));
  }
  co_await WaitForFlightsAsync(advance, std::move(flights));
}

// A step that was not due stays unsettled and is asked again before later steps. One that failed
// to answer is settled, so its failure is reported once and not before each popup.
Task<> StopRun::WaitForNewFlightsAsync() {
  List<Flight> flights;
  for (const Step& step : _steps) {
    if (!IsRunnable(step, FlowStopStepKind::Ambient) || _settledAmbientSteps.contains(step))
      continue;
    const StepAnswer answer = co_await AskAsync(step);
    if (answer == StepAnswer::Due) {
      flights.push_back(StartFlight(step));
    } else if (answer == StepAnswer::Failed) {
      _settledAmbientSteps.insert(step);
      SendStep(ACTION_FAILED, step, NextStepIndex());
    }
  }
  co_await WaitForFlightsAsync({}, std::move(flights));
}

// The coroutine turns an exception thrown by the hook itself into a failed task, which
// WaitForFlightsAsync logs without ending the stop.
Task<> StopRun::StartLevelAdvance() { co_await _host->PlayLevelAdvanceAsync(); }

StopRun::Flight StopRun::StartFlight(const Step& step) {
  // Settled at the start, not at the landing, so a flight still in the air is not started a second
  // time.
  _settledAmbientSteps.insert(step);
  return {step, StartShow(step, _cancellation.Token())};
}

// A flight that outlasts the limit goes on by itself.
Task<> StopRun::WaitForFlightsAsync(Task<> advance, List<Flight> flights) {
  const auto haveLanded = [&] {
    return advance.IsDone() && std::ranges::all_of(flights, &Task<bool>::IsDone, &Flight::show);
  };
  // One limit covers the whole group, the level path advance included, so three slow flights hold
  // the stop no longer than one.
  for (float elapsed = 0; !haveLanded() && elapsed < FLIGHT_GROUP_LIMIT_SECONDS;)
    elapsed += co_await NextFrameSecondsAsync();

  if (advance.Failed())
    LogError("could not play the level path advance: {}", ErrorMessage(advance.Error()));
  for (const auto& [step, show] : flights) {
    // A flight still under way has no result to read yet. Those that landed well send no event and
    // do not raise stepsShown.
    if (!show.IsDone()) continue;
    if (!show.Succeeded()) {
      LogStepFailure(*step, "could not play its flight", show.Error());
      SendStep(ACTION_FAILED, step, NextStepIndex());
    } else if (!show.Result()) {
      SendStep(ACTION_SKIPPED, step, NextStepIndex());
    }
  }
}

}  // namespace pondero

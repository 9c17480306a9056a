// A run's pages, and its way back from them to the host.
#include "game/flow/stops/stop_run.h"

namespace pondero {

using namespace stops;
using namespace FlowStopAnalytics;
using MainAction = FlowStopPageMainAction;

namespace {

// No active layout at all does not count as a replacement, since that can be the moment between
// two layouts.
bool IsReplaced(const StopScreenState& screen, const Ref<Owner>& pageLayout) {
  return screen.activeLayout && screen.activeLayout != pageLayout;
}

}  // namespace

// Must run before the popup is shown and counted. An empty result means that the popup leads to no
// page in this stop. On a launch with a limit of 2 and one popup counted, 1 + 0 + 1 reaches the
// limit, so the second popup gets no page.
Task<FlowStopPagePtr> StopRun::OfferEndingPageAsync(Step step) {
  const std::string pageId = step->EndsOnPageId();
  if (pageId.empty() || _shownPageIds.contains(pageId) || _pagesShown >= _counts.pageLimit)
    co_return nullptr;
  // The popup itself is still to be counted.
  if (_request.reason == FlowStopReason::Launch &&
      _capCount + _pagesShown + 1 >= LAUNCH_SHOWN_LIMIT)
    co_return nullptr;
  const MainAction action = co_await ChooseEndingPageMainActionAsync(step, pageId);
  co_return std::make_shared<FlowStopPage>(pageId, action);
}

// Looks ahead, counting the step and its page as shown: is there anything to continue to?
Task<MainAction> StopRun::ChooseEndingPageMainActionAsync(Step step, std::string pageId) {
  const int position = _steps.IndexOf(step);
  const bool hasModalRoom = _capCount + 1 < _counts.stepLimit;
  const bool hasPageRoom = _pagesShown + 1 < _counts.pageLimit;
  const bool isIntroTaken = _isIntroShown || step->IsIntro();
  // Popups count only from behind this step, but pages count from anywhere in the list, because
  // they run after all popups. The step's own page is left out by its id, or it would announce
  // itself as the next thing.
  for (int i = 0; i < _steps.Count(); ++i) {
    const Step& other = _steps[i];
    const bool isNextModal = hasModalRoom && i > position &&
                             IsRunnable(other, FlowStopStepKind::Modal) &&
                             !(isIntroTaken && other->IsIntro());
    const bool isNextPage = hasPageRoom && IsUnshownPage(other) && other->Id() != pageId;
    if ((isNextModal || isNextPage) && co_await AskAsync(other) == StepAnswer::Due)
      co_return MainAction::Continue;
  }
  co_return LastPageMainAction();
}

// Looks only at later pages, as the loop in RunPagesAsync has passed the earlier ones. The added 1
// is the page about to show: with a limit of 2, the first page looks ahead and the second does
// not.
Task<MainAction> StopRun::ChooseMainActionAsync(int pageIndex) {
  if (_pagesShown + 1 < _counts.pageLimit) {
    for (int i = pageIndex + 1; i < _steps.Count(); ++i) {
      if (IsUnshownPage(_steps[i]) && co_await AskAsync(_steps[i]) == StepAnswer::Due)
        co_return MainAction::Continue;
    }
  }
  co_return LastPageMainAction();
}

MainAction StopRun::LastPageMainAction() const {
  if (!_isLevelEnd) return MainAction::PlayHere;
  return _request.destination == FlowStopExitDestination::StartsLevel ? MainAction::PlayThroughExit
                                                                      : MainAction::Continue;
}

// A page that a popup already led to is matched by its id, so the page loop does not show it
// again.
bool StopRun::IsUnshownPage(const Step& step) const {
  return IsRunnable(step, FlowStopStepKind::Page) && !_shownPageIds.contains(step->Id());
}

Task<FlowStopOutcome> StopRun::RunPagesAsync() {
  for (int i = 0; i < _steps.Count(); ++i) {
    const Step& step = _steps[i];
    if (!IsUnshownPage(step)) continue;
    const int stepIndex = NextStepIndex();
    const StepAnswer answer = co_await AskAsync(step);
    if (answer == StepAnswer::Failed) SendStep(ACTION_FAILED, step, stepIndex);
    if (answer != StepAnswer::Due) continue;
    // The loop goes on after a deferral, so each further due page is counted and reported as
    // deferred too.
    if (_pagesShown >= _counts.pageLimit || IsStartFull(step)) {
      Defer(step, stepIndex);
      continue;
    }

    const MainAction action = co_await ChooseMainActionAsync(i);
    const auto page = std::make_shared<FlowStopPage>(step->Id(), action);
    if (co_await ShowStepAsync(step, stepIndex, page) != ShowResult::Shown) continue;
    ++_counts.stepsShown;
    ++_pagesShown;
    SendStep(ACTION_SHOWN, step, stepIndex);
    if (co_await WaitForLeftPageAsync(step, stepIndex, page))
      co_return FlowStopOutcome::EndedOnLayout;
    if (_isPlayedFromPage) co_return FlowStopOutcome::Completed;
  }
  co_return co_await EndPageChainAsync();
}

// The page is counted before the wait, as IsAwayFromHost relies on _pagesShown to bring the player
// back later. stepsShown stays as it is: the popup was already counted there.
Task<bool> StopRun::WaitForEndingPageAsync(Step step, int stepIndex, Page page) {
  _shownPageIds.insert(page->StepId());
  ++_pagesShown;
  return WaitForLeftPageAsync(std::move(step), stepIndex, std::move(page));
}

// The wait ends when the page is left, when the host is active again or when another layout takes
// the page's place. Closing goes in steps: return to the host, tell the page so, wait until the
// host is free, then leave. Returns true when the stop can't go on from here.
Task<bool> StopRun::WaitForLeftPageAsync(Step step, int stepIndex, Page page) {
  SetBackBlock(false);
  StopScreenState screen = ReadScreen();
  const Ref<Owner> pageLayout = screen.activeLayout;
  bool hasReturnFailed = false, hasReturnedForClosing = false;
  while (!page->IsLeft()) {
    if (page->IsReturnForClosingPending()) {
      hasReturnFailed = !co_await ReturnToHostAsync();
      if (hasReturnFailed) break;
      page->CompleteReturnForClosing();
      hasReturnedForClosing = true;
    } else if (page->IsClosing()) {
      // This branch comes before the layout test below, because during a closing the active host
      // is expected and must not break the loop before the page has left.
      if (hasReturnedForClosing && _owner->IsHostFree(screen)) page->Leave(FlowStopPageExit::Close);
    } else if (screen.isHostActiveLayout || IsReplaced(screen, pageLayout)) {
      break;
    }
    if (!page->IsLeft()) screen = co_await NextFrameAsync();
  }

  _isPlayedFromPage =
      page->Exit() == FlowStopPageExit::Main && page->MainAction() == MainAction::PlayHere;
  // Has to be read before WithdrawPage, which marks the page as left in any case.
  const bool wasLeft = page->IsLeft();
  WithdrawPage(page);
  SendStep(ACTION_CLOSED, step, stepIndex);
  co_return hasReturnFailed || (!wasLeft && !screen.isHostActiveLayout);
}

void StopRun::WithdrawPage(Page page) {
  if (!page) return;
  page->MarkLeft();
  // The owner may already hold a newer offer, which must survive the withdrawal of an older page.
  if (_owner->_offeredPage == page) _owner->_offeredPage = nullptr;
}

// Being on another layout is not enough: the run must have shown a page or put off a return.
// Reading the screen can also end the stop by throwing.
bool StopRun::IsAwayFromHost() const {
  return (_pagesShown > 0 || _isHostReturnDeferred) && !ReadScreen().isHostActiveLayout;
}

// A slow or failed return still counts if the host is back.
Task<bool> StopRun::ReturnToHostAsync() {
  const auto returning = AsTask<void>([&] { return _host->ReturnToScreenAsync(); });
  // The clock runs throughout, since the host is not expected to be free while another layout is
  // up.
  if (!co_await CompletesWithinAsync(returning, RETURN_LIMIT_SECONDS, "the return to the host",
                                     false)) {
    LogError("did not return to the {} within {} s from another layout.", HostName(),
             RETURN_LIMIT_SECONDS);
  } else if (returning.Failed()) {
    LogError("could not return to the {} from another layout: {}", HostName(),
             ErrorMessage(returning.Error()));
  }
  co_return ReadScreen().isHostActiveLayout;
}

Task<FlowStopOutcome> StopRun::EndPageChainAsync() {
  if (IsAwayFromHost()) {
    // The level end is about to be left anyway, so the stop completes on the page without a
    // return.
    if (IsHostLeftAfterStop()) co_return FlowStopOutcome::Completed;
    if (!co_await ReturnToHostAsync()) co_return FlowStopOutcome::EndedOnLayout;
  }
  if (_pagesShown > 0) {
    co_await WaitUntilHostIsFreeAsync();
    // The page wait lifted the back block; it is set again until End releases it.
    SetBackBlock(true);
  }
  co_return FlowStopOutcome::Completed;
}

// A level end that is about to be left is not brought back just to vanish again.
Task<> StopRun::FinishOnHostAsync() {
  // While the stop runs, _endedWith is empty and a level end with destination StartsLevel only
  // notes the deferred return. After EndedOnLayout the level end does not go on with its exit, so
  // the same call really navigates back.
  const bool hasTakenOver = _endedWith && TookOverTheExit(*_endedWith);
  if (!IsHostLeftAfterStop() || hasTakenOver) return _host->ReturnToScreenAsync();
  _isHostReturnDeferred = true;
  return {};
}

}  // namespace pondero

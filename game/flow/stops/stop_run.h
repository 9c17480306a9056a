#pragma once

#include <set>

#include "game/flow/stops/flow_stop_sequencer.h"
#include "game/flow/stops/stop_support.h"

namespace pondero {

// One stop from its start to its outcome: flights, then popups, then pages. Every screen that it
// reads passes through Check, which ends the stop by throwing.
class StopRun final : public Owner {
 public:
  StopRun(Ref<FlowStopSequencer> owner, FlowStopRequest request, FlowStopHostPtr screen,
          CancellationToken dropToken);

  Task<FlowStopOutcome> RunAsync();

 private:
  using Step = FlowStopStepPtr;
  using Page = FlowStopPagePtr;
  using StepAnswer = stops::StepAnswer;

  enum class ShowResult { Shown = 0, Skipped = 1, Failed = 2 };
  struct StopEndedException {
    FlowStopOutcome outcome;
  };
  struct Flight {
    Step step;
    Task<bool> show;
  };

  // stop_run.cpp: the start, the order of the steps, and the end.
  Task<bool> StartAsync();
  Task<bool> WaitForFreeHostWithinStartLimitAsync();
  Task<> CountReadyAsync();
  Task<FlowStopOutcome> RunStepsAsync();
  Task<bool> RunModalStepAsync(Step step);
  FlowStopOutcome End(FlowStopOutcome outcome);
  void ReleaseHost(FlowStopOutcome outcome);

  StopScreenState Check(StopScreenState screen) const;
  StopScreenState ReadScreen() const { return Check(_host->ReadScreen()); }
  Task<StopScreenState> NextFrameAsync();
  Task<float> NextFrameSecondsAsync();
  Task<> WaitUntilHostIsFreeAsync();
  Task<bool> CompletesWithinAsync(AnyTask task, float limit, std::string name,
                                  bool countsOnlyWhileFree);
  FlowStopContext Context();
  void ReadLimits();
  void TakeInputs();
  void SetInputLock(bool isLocked);
  void SetBackBlock(bool isBlocked);
  void Arrive();
  void Defer(const Step& step, int stepIndex);
  void SendStop(std::string_view action, std::optional<std::string_view> end = {});
  void SendStep(std::string_view action, const Step& step, int stepIndex);

  int NextStepIndex() const { return _counts.stepsShown + 1; }
  bool IsStartFull(const Step& step) const;
  bool IsRunnable(const Step& step, FlowStopStepKind kind) const {
    return step->Kind() == kind && _owner->IsRegistered(step);
  }
  std::string_view ReasonName() const {
    return FlowStopAnalytics::ToTelemetryValue(_request.reason);
  }
  std::string_view HostName() const { return _isLevelEnd ? "level end" : "home"; }
  FlowStopOutcome FailureOutcome() const {
    return _isLevelEnd ? FlowStopOutcome::Failed : FlowStopOutcome::Interrupted;
  }
  bool IsHostLeftAfterStop() const {
    return _isLevelEnd && _request.destination != FlowStopExitDestination::StaysOnHost;
  }

  // stop_run_steps.cpp: showing one step, and the flights. The waits for a step or a page give
  // true when the stop has ended on another layout.
  Task<StepAnswer> AskAsync(Step step);
  Task<bool> StartShow(const Step& step, const CancellationToken& token);
  Task<ShowResult> ShowStepAsync(Step step, int stepIndex, Page page);
  Task<> PrepareHostForStepAsync();
  Task<ShowResult> WatchShowAsync(Step step, Task<bool> show, StopScreenState before,
                                  bool isFromPage);
  Task<bool> WaitForShownStepAsync(Step step, int stepIndex, Page offer);
  bool IsFinishedAwayFromHost(const StopScreenState& screen, bool ignoringHolds) const;
  Task<> RunArrivalFlightsAsync();
  Task<> WaitForNewFlightsAsync();
  Task<> StartLevelAdvance();
  Flight StartFlight(const Step& step);
  Task<> WaitForFlightsAsync(Task<> advance, List<Flight> flights);

  // stop_run_pages.cpp: pages, and the way back to the host.
  Task<Page> OfferEndingPageAsync(Step step);
  Task<FlowStopPageMainAction> ChooseEndingPageMainActionAsync(Step step, std::string pageId);
  Task<FlowStopPageMainAction> ChooseMainActionAsync(int pageIndex);
  FlowStopPageMainAction LastPageMainAction() const;
  bool IsUnshownPage(const Step& step) const;
  Task<FlowStopOutcome> RunPagesAsync();
  Task<bool> WaitForEndingPageAsync(Step step, int stepIndex, Page page);
  Task<bool> WaitForLeftPageAsync(Step step, int stepIndex, Page page);
  void WithdrawPage(Page page);
  bool IsAwayFromHost() const;
  Task<bool> ReturnToHostAsync();
  Task<FlowStopOutcome> EndPageChainAsync();
  Task<> FinishOnHostAsync();

  const Ref<FlowStopSequencer> _owner;
  const FlowStopHostPtr _host;
  const FlowStopRequest _request;
  const CancellationToken _dropToken;
  const bool _isLevelEnd, _isLevelReturn;
  const CancellationSource _cancellation;

  List<Step> _steps;
  std::set<Step> _dueOnArrival;
  std::set<Step> _settledAmbientSteps;  // Flown or failed: not to be asked again.
  std::set<std::string> _shownPageIds;  // Of the pages that a popup led to.
  List<Page> _offeredPages;

  FlowStopCounts _counts;
  int _capCount;  // Popups counted against the step limit.
  int _pagesShown = 0;
  float _startElapsed = 0;
  bool _hasArrived = false, _hasStartedShowing = false, _isIntroShown = false;
  bool _isPlayedFromPage = false, _isHostReturnDeferred = false;
  bool _isInputLocked = false, _isBackBlocked = false;
  std::optional<FlowStopOutcome> _endedWith;
  int64_t _stopId = NextStopId();
  static int64_t NextStopId() {
    static int64_t last = 0;
    return ++last;
  }
};

}  // namespace pondero

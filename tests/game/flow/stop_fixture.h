/*
 * Lets tests run a FlowStopSequencer against a made-up home screen. StopTest joins the sequencer
 * to a FakeHost and a StopTrace, and Add registers FakeSteps whose answers are plain fields. When
 * the sequencer shows a step, its show function changes the host's popup or layout, and the
 * sequencer learns of that through ReadScreen. Events come back as lines of text in the trace,
 * while the host's calls keep the order of what was played. Tests may change the fields at any
 * moment, also during a stop.
 */
#pragma once

#include "engine/async/wait.h"
#include "engine/base/time.h"
#include "game/flow/stops/flow_stop_sequencer.h"
#include "tests/support/engine_test.h"

namespace pondero {

// A host whose screen the test arranges.
struct FakeHost : IFlowStopHost {
  StopScreenState ReadScreen() override {
    // Everything follows from two pointers. With neither set, the host's own layout is active and
    // focused; a popup takes the focus from whichever layout is active, and a layout makes the
    // host inactive. With isOffline set, an open popup also counts as the internet popup.
    return {.isHostAlive = isAlive,
            .isHostActiveLayout = !layout,
            .isHostFocused = !layout && !popup,
            .isAppActive = isAppActive,
            .isBlockingInternetPopupUp = isOffline,
            .isCloudRestorePending = isRestorePending,
            .activePopup = popup.get(),
            .isActivePopupInternetPopup = isOffline,
            .activeLayout = layout ? layout.get() : &own,
            .isActiveLayoutFocused = !popup};
  }
  float UnscaledDeltaTime() override { return Time::UnscaledDelta(); }
  Task<> NextFrameAsync() override { return NextFrame(); }
  void SetInputLock(bool isOn) override { isLocked = isOn; }
  void SetBackBlock(bool isOn) override { isBackBlocked = isOn; }
  Task<> ReturnToScreenAsync() override {
    // In a coroutine the exception reaches whoever awaits the task, not the caller that starts it.
    if (!canReturn) throw InvalidOperationError("stuck");
    layout = nullptr;
    co_return;
  }
  void PrepareLevelAdvance() override { calls.push_back("prepare"); }
  Task<> PlayLevelAdvanceAsync() override {
    calls.push_back("advance");
    return DelayRealtime(0.5);
  }
  void ClearLevelAdvance() override { calls.push_back("clear"); }
  void PlayPlayHighlight() override { calls.push_back("highlight"); }

  // A new Owner is made while the old one still exists, so opening a second popup or layout gives
  // a different address and can be told from the first.
  void OpenPopup() { popup = std::make_shared<Owner>(); }
  void OpenLayout() { layout = std::make_shared<Owner>(); }

  Owner own;
  std::shared_ptr<Owner> popup, layout;
  bool isAlive = true, isAppActive = true, isOffline = false, isRestorePending = false;
  bool canReturn = true, isLocked = false, isBackBlocked = false;
  List<std::string> calls;
};

struct FakeStep : IFlowStopStep {
  std::string Id() const override { return id; }
  int Priority() const override { return priority; }
  FlowStopStepKind Kind() const override { return kind; }
  bool IsIntro() const override { return isIntro; }
  std::string EndsOnPageId() const override { return endsOnPageId; }
  bool TakesOverRetry() const override { return takesOverRetry; }
  bool AllowsReason(FlowStopReason reason) const override { return allows(reason); }
  bool AllowsHost(FlowStopHostKind) const override { return true; }
  Task<bool> HasSomethingToShowAsync(FlowStopContext, CancellationToken given) override {
    // The latest token is kept, from asking or from showing, so that a test can see whether the
    // step was cancelled.
    token = given;
    return ask ? ask() : CompletedTask(isDue);
  }
  Task<bool> ShowAsync(FlowStopContext given, CancellationToken givenToken) override {
    context = given;
    token = givenToken;
    return show();
  }

  std::string id, endsOnPageId;
  int priority = 0;
  FlowStopStepKind kind = FlowStopStepKind::Modal;
  bool isDue = true, isIntro = false, takesOverRetry = false;
  std::function<bool(FlowStopReason)> allows = [](FlowStopReason) { return true; };
  // An empty ask means that isDue answers. An empty show cannot be called, so Add fills it in.
  AsyncFn<bool()> ask, show;
  FlowStopContext context;
  CancellationToken token;
  Disposable registration;
};

// Notes each event as "shown gift" or "finished win completed".
struct StopTrace : IFlowStopAnalyticsSink {
  void SendEvent(std::string_view, EventParameters parameters) override {
    // Parameters are read by position, so an event needs at least two. An "end" counts only as the
    // last one.
    std::string line = parameters[0].value.Text() + " " + parameters[1].value.Text();
    if (parameters.back().name == "end") line += " " + parameters.back().value.Text();
    lines.push_back(line);
  }
  List<std::string> lines;
};

class StopTest : public EngineTest {
 protected:
  StopTest() { sequencer->SetHost(host); }
  ~StopTest() override {
    // The destructor's body runs before the members are destroyed, so the contexts are dropped
    // while the host and the sequencer still exist.
    for (const auto& step : _steps) step->context = {};
  }

  // A popup closes by itself after a moment. A page stays, and is claimed as `page`.
  FakeStep& Add(std::string id, FlowStopStepKind kind = FlowStopStepKind::Modal, int priority = 0) {
    // The list keeps a share of the step, so the returned reference stays valid after the step is
    // replaced or its registration disposed.
    const auto step = _steps.emplace_back(std::make_shared<FakeStep>());
    step->id = id;
    step->kind = kind;
    // Priority 0 stands for the order of adding. The count already includes this step, so the
    // first gets 1 and the third gets 3.
    step->priority = priority ? priority : _steps.Count();
    step->show = [this, id, kind]() -> Task<bool> {
      host->calls.push_back(id);
      if (kind == FlowStopStepKind::Ambient) co_await DelayRealtime(1);
      if (kind == FlowStopStepKind::Page) OpenPage(id);
      if (kind == FlowStopStepKind::Modal) {
        host->OpenPopup();
        // Showing ends before the popup closes. The callback holds its own share of the host, and
        // it closes whatever popup is open after 0.2 s.
        DelayRealtime(0.2).OnDone([host = host] { host->popup = nullptr; });
      }
      co_return true;
    };
    step->registration = sequencer->Register(step);
    return *step;
  }
  void OpenPage(const std::string& id) {
    host->OpenLayout();
    page = sequencer->ClaimPage(id);
  }
  // Takes the page out of the field, so that the next call waits for a new page and does not
  // return the same one.
  FlowStopPagePtr AwaitPage() {
    StepUntil([&] { return page != nullptr; });
    Step(2);
    return std::exchange(page, nullptr);
  }

  Task<FlowStopOutcome> RunStop(FlowStopReason reason = FlowStopReason::Exit, int shownBefore = 0) {
    return sequencer->RunStopOnAsync({.reason = reason, .initialShownModals = shownBefore}, host);
  }
  Task<FlowStopOutcome> RunLevelEnd(FlowStopExitDestination destination) {
    return sequencer->RunLevelEndAsync({.reason = FlowStopReason::Win,
                                        .host = FlowStopHostKind::LevelEnd,
                                        .destination = destination},
                                       host);
  }
  // Lasts 1000 s, far beyond the limits the tests wait for, so it counts as no answer.
  static Task<bool> Never() {
    co_await DelayRealtime(1000);
    co_return true;
  }

  LevelFlowConfig config;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<StopTrace> trace = std::make_shared<StopTrace>();
  // The lambda reads config at each call, so a test can change a limit between two stops. The
  // trace is declared earlier because members are built in that order and the sequencer needs it.
  std::shared_ptr<FlowStopSequencer> sequencer = std::make_shared<FlowStopSequencer>(
      trace, std::make_shared<PlayerPrefsFlowStopPeriodStore>(), [this] { return config; });
  FlowStopPagePtr page;

 private:
  List<std::shared_ptr<FakeStep>> _steps;
};

}  // namespace pondero

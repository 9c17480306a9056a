#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/base/disposable.h"
#include "engine/base/list.h"
#include "engine/base/owner.h"
#include "game/flow/exit/level_flow_config.h"
#include "game/flow/stops/flow_stop_analytics.h"
#include "game/flow/stops/flow_stop_host.h"
#include "game/flow/stops/flow_stop_page.h"
#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

// Decides when a stop runs and on which screen; a StopRun then carries it out. Level returns and
// level ends queue behind whatever runs. Launch and deferred stops are pending until home is free,
// and give way to the others as long as they have shown nothing.
class FlowStopSequencer final : public Owner {
 public:
  using RequestFactory = std::function<FlowStopRequest()>;

  FlowStopSequencer(std::shared_ptr<IFlowStopAnalyticsSink> analytics,
                    std::shared_ptr<IFlowStopPeriodStore> periods,
                    std::function<LevelFlowConfig()> config);

  // Replaces a step of the same id.
  Disposable Register(FlowStopStepPtr step);
  // No stop goes on while a hold is open, but one that keeps an idle screen waiting runs out.
  Disposable HoldHome();
  FlowStopPagePtr ClaimPage(std::string_view stepId);

  const FlowStopHostPtr& Host() const { return _host; }
  void SetHost(FlowStopHostPtr host) { _host = std::move(host); }
  bool IsRunning() const { return _isRunning; }
  bool IsReserved() const { return _isReserved; }

  // Before the home screen is shown; the level return that follows undoes it.
  void PrepareArrival(FlowStopReason reason);
  Task<> RunLevelReturnAsync(FlowStopRequest request);
  Task<FlowStopOutcome> RunLevelEndAsync(FlowStopRequest request, FlowStopHostPtr screen);
  Task<bool> HasRetryTakeoverAsync(FlowStopRequest request);

  // The factories are called when the stop is taken up.
  void NotifyBootSequenceFinished(int chainModalCount, RequestFactory requestFactory);
  void RequestDeferredStop(RequestFactory requestFactory);
  void StartPendingStops();

  Task<FlowStopOutcome> RunStopOnAsync(FlowStopRequest request, FlowStopHostPtr screen,
                                       CancellationToken dropToken = {});

 private:
  friend class StopRun;

  struct Registration {
    int serial;
    FlowStopStepPtr step;
  };
  struct Hold {
    int serial;
    float age = 0;
  };
  using StopEnd = std::shared_ptr<TaskSource<>>;

  List<FlowStopStepPtr> StepsFor(FlowStopHostKind host, FlowStopReason reason) const;
  bool IsRegistered(const FlowStopStepPtr& step) const;
  void Send(std::string_view eventName, EventParameters parameters);

  bool HasOpenHold() const { return !_holds.empty(); }
  bool IsHostFree(const StopScreenState& screen) const {
    return screen.IsFreeIgnoringHolds() && !HasOpenHold();
  }
  Task<StopScreenState> WaitFrameAsync(FlowStopHostPtr host);
  void AgeHolds(float seconds);

  void Reserve();
  Task<> ActiveStopEnd() const { return _activeStopEnd ? _activeStopEnd->GetTask() : Task<>(); }
  StopEnd BeginActiveStop() { return _activeStopEnd = std::make_shared<TaskSource<>>(); }
  void EndActiveStop(const StopEnd& end);
  void ReleaseHome();
  void ReleaseScreenLeftByDroppedStop();
  Task<> EndLevelEndStopAsync(Task<> previousEnd, StopEnd end);

  bool HasPendingStop() const;
  bool CanStartPendingStop(const StopScreenState& screen) const;
  Task<> RunPendingStopsAsync();
  Task<> RunPendingStopAsync();

  std::shared_ptr<IFlowStopAnalyticsSink> _analytics;
  std::shared_ptr<IFlowStopPeriodStore> _periods;
  std::function<LevelFlowConfig()> _config;
  List<Registration> _registrations;
  List<Hold> _holds;
  int _lastSerial = 0;

  FlowStopHostPtr _host;
  FlowStopHostPtr _screenLeftByDroppedStop;  // Still locked, for the stop that takes over.
  FlowStopPagePtr _offeredPage;
  bool _isRunning = false, _isReserved = false;
  StopEnd _activeStopEnd;
  std::optional<CancellationSource> _activeStopDrop;

  bool _hasBootSequenceFinished = false, _isWaitingForPendingStops = false;
  bool _isLaunchPending = false, _isDeferredPending = false;
  int _launchChainModalCount = 0;
  RequestFactory _launchRequestFactory, _deferredRequestFactory;
};

}  // namespace pondero

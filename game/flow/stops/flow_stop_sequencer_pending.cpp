// The sequencer's launch and deferred stops.
#include <algorithm>

#include "engine/base/required.h"
#include "game/flow/stops/flow_stop_sequencer.h"
#include "game/flow/stops/stop_support.h"

namespace pondero {

void FlowStopSequencer::NotifyBootSequenceFinished(int chainModalCount,
                                                   RequestFactory requestFactory) {
  _launchRequestFactory = Required(std::move(requestFactory), "requestFactory");
  // A negative count becomes 0, and under a reservation the count is dropped, as in Reserve.
  _launchChainModalCount = _isReserved ? 0 : std::max(chainModalCount, 0);
  _hasBootSequenceFinished = true;
  _isLaunchPending = true;
  StartPendingStops();
}

// Requests made before the stop is taken up merge into one, and the latest factory wins. Before
// the boot sequence has finished, the request is only remembered.
void FlowStopSequencer::RequestDeferredStop(RequestFactory requestFactory) {
  _deferredRequestFactory = Required(std::move(requestFactory), "requestFactory");
  _isDeferredPending = true;
  StartPendingStops();
}

// The flag keeps a second loop from starting beside the first. The loop ends when there is no
// host, and SetHost does not restart it, so this has to be called again afterwards.
void FlowStopSequencer::StartPendingStops() {
  if (!_isWaitingForPendingStops && HasPendingStop()) RunPendingStopsAsync();
}

bool FlowStopSequencer::HasPendingStop() const {
  return _isLaunchPending || (_isDeferredPending && _hasBootSequenceFinished);
}

bool FlowStopSequencer::CanStartPendingStop(const StopScreenState& screen) const {
  // Open holds do not count here, and the waiting loop does not age them.
  return !_isReserved && !_activeStopEnd && screen.IsFreeIgnoringHolds() &&
         !screen.isCloudRestorePending;
}

Task<> FlowStopSequencer::RunPendingStopsAsync() {
  _isWaitingForPendingStops = true;
  try {
    while (HasPendingStop() && _host) {
      // Read anew each round, so a replaced host is picked up on the next frame.
      const FlowStopHostPtr host = _host;
      co_await (CanStartPendingStop(host->ReadScreen()) ? RunPendingStopAsync()
                                                        : host->NextFrameAsync());
    }
  } catch (const std::exception& error) {
    stops::LogError("stopped waiting for pending stops after a failure: {}", error.what());
  }
  _isWaitingForPendingStops = false;
}

Task<> FlowStopSequencer::RunPendingStopAsync() {
  const bool isLaunch = _isLaunchPending;
  bool& isPending = isLaunch ? _isLaunchPending : _isDeferredPending;
  const FlowStopReason reason = isLaunch ? FlowStopReason::Launch : FlowStopReason::Deferred;
  const RequestFactory buildRequest = isLaunch ? _launchRequestFactory : _deferredRequestFactory;
  // Taken once: with 2 popups, a launch stop starts from 2, but if it is dropped, its next try
  // starts from 0.
  const int shownModals = isLaunch ? std::exchange(_launchChainModalCount, 0) : 0;
  // Cleared before the run, so a request that arrives during the stop sets it again and gets a
  // stop of its own.
  isPending = false;
  const StopEnd end = BeginActiveStop();
  // Only pending stops get this source, which Reserve cancels; level returns and level ends run
  // without one.
  const CancellationToken dropToken = _activeStopDrop.emplace().Token();

  try {
    FlowStopRequest request = buildRequest();
    request.reason = reason;
    request.initialShownModals = shownModals;
    request.host = FlowStopHostKind::Home;
    request.destination = FlowStopExitDestination::StaysOnHost;
    // Only a dropped stop is queued again; one that fails is logged and not repeated.
    if (co_await RunStopOnAsync(request, _host, dropToken) == FlowStopOutcome::Dropped)
      isPending = true;
  } catch (const std::exception& error) {
    stops::LogError("could not run the {} stop: {}", FlowStopAnalytics::ToTelemetryValue(reason),
                    error.what());
  }
  _activeStopDrop.reset();
  EndActiveStop(end);
}

}  // namespace pondero

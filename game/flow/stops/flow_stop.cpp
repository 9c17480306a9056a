/*
 * Gives the rest of the game one shared sequencer for flow stops, behind free functions.
 * Sequencer() creates it on first use, while ClaimPage and DetachHost go through Existing() and so
 * never create one. Level-bound calls build a request from the current level on the spot; deferred
 * and launch stops pass a factory instead.
 */
#include "game/flow/stops/flow_stop.h"

#include "engine/base/global.h"
#include "engine/base/required.h"
#include "game/flow/exit/level_flow_route.h"
#include "game/flow/stops/flow_stop_sequencer.h"
#include "game/level/level_manager.h"

namespace pondero::FlowStop {
namespace {

struct Slot {
  std::shared_ptr<FlowStopSequencer> sequencer;
};

// Null until Sequencer() has run once.
const std::shared_ptr<FlowStopSequencer>& Existing() { return Global<Slot>().sequencer; }

FlowStopRequest BuildRequest(FlowStopReason reason, bool isHomeReturnActive) {
  return {.reason = reason,
          .isHomeReturnActive = isHomeReturnActive,
          .levelNo = LevelManager::CurrentLevelNo(),
          .levelId = LevelManager::CurrentLevelID(),
          .reachedLevelNo = LevelManager::ReachedLevelNo(LevelType::Main)};
}

// The home-return flag is false here, because the player is still on the level end.
FlowStopRequest BuildLevelEndRequest(FlowStopReason reason, FlowStopExitDestination destination) {
  FlowStopRequest request = BuildRequest(reason, false);
  request.host = FlowStopHostKind::LevelEnd;
  request.destination = destination;
  return request;
}

// Returns a factory because such a stop may run later: level and route are then read when the
// request is built, not when it was asked for.
FlowStopSequencer::RequestFactory BuildLater(FlowStopReason reason) {
  return [reason] { return BuildRequest(reason, LevelFlowRoute::ReturnsHomeNow()); };
}

}  // namespace

FlowStopSequencer& Sequencer() {
  if (!Existing()) {
    Global<Slot>().sequencer = std::make_shared<FlowStopSequencer>(
        std::make_shared<FirebaseFlowStopAnalyticsSink>(),
        std::make_shared<PlayerPrefsFlowStopPeriodStore>(), &LevelFlowConfigs::Config);
  }
  return *Existing();
}

Disposable Register(FlowStopStepPtr step) { return Sequencer().Register(std::move(step)); }

Disposable HoldHome() { return Sequencer().HoldHome(); }

FlowStopPagePtr ClaimPage(std::string_view stepId) {
  return Existing() ? Existing()->ClaimPage(stepId) : nullptr;
}

void RequestDeferredStop() {
  Sequencer().RequestDeferredStop(BuildLater(FlowStopReason::Deferred));
}

void AttachHost(FlowStopHostPtr host) {
  // The host is set before the pending stops start, since they need one to run on.
  Sequencer().SetHost(Required(std::move(host), "host"));
  Sequencer().StartPendingStops();
}

void DetachHost(const FlowStopHostPtr& host) {
  // Ignores a host that has already been replaced. If A attaches, then B, a late detach of A
  // leaves B in place.
  if (Existing() && Existing()->Host() == host) Existing()->SetHost(nullptr);
}

void NotifyBootSequenceFinished(int chainModalCount) {
  Sequencer().NotifyBootSequenceFinished(chainModalCount, BuildLater(FlowStopReason::Launch));
}

void PrepareArrival(FlowStopReason reason) { Sequencer().PrepareArrival(reason); }

Task<> RunLevelReturnAsync(FlowStopReason reason, bool isHomeReturnActive) {
  return Sequencer().RunLevelReturnAsync(BuildRequest(reason, isHomeReturnActive));
}

Task<FlowStopOutcome> RunLevelEndAsync(FlowStopReason reason, FlowStopExitDestination destination,
                                       FlowStopHostPtr host) {
  return Sequencer().RunLevelEndAsync(BuildLevelEndRequest(reason, destination), std::move(host));
}

Task<FlowStopOutcome> RunLevelEndOnHomeAsync(FlowStopReason reason) {
  // Uses whichever host is attached now, and StaysOnHost because no exit follows the stop.
  return RunLevelEndAsync(reason, FlowStopExitDestination::StaysOnHost, Sequencer().Host());
}

Task<bool> HasRetryTakeoverAsync(bool isHomeReturnActive) {
  // A retry follows a lost level, so the request carries Loss.
  return Sequencer().HasRetryTakeoverAsync(BuildRequest(FlowStopReason::Loss, isHomeReturnActive));
}

}  // namespace pondero::FlowStop

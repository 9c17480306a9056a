#pragma once

#include <string_view>

#include "engine/base/disposable.h"
#include "game/flow/stops/flow_stop_host.h"
#include "game/flow/stops/flow_stop_page.h"
#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

class FlowStopSequencer;

// A flow stop is a moment at which the features show, one after another and within limits, what
// they have for the player. This is the game's way to its one sequencer; see docs/flow.md.
namespace FlowStop {

FlowStopSequencer& Sequencer();

// For features.
Disposable Register(FlowStopStepPtr step);
Disposable HoldHome();
// The page on offer, if it is that step's.
FlowStopPagePtr ClaimPage(std::string_view stepId);
void RequestDeferredStop();

// For the home screen and the boot sequence.
void AttachHost(FlowStopHostPtr host);
void DetachHost(const FlowStopHostPtr& host);
void NotifyBootSequenceFinished(int chainModalCount);

// For the ways out of a level.
void PrepareArrival(FlowStopReason reason);
Task<> RunLevelReturnAsync(FlowStopReason reason, bool isHomeReturnActive);
Task<FlowStopOutcome> RunLevelEndAsync(FlowStopReason reason, FlowStopExitDestination destination,
                                       FlowStopHostPtr host);
Task<FlowStopOutcome> RunLevelEndOnHomeAsync(FlowStopReason reason);
Task<bool> HasRetryTakeoverAsync(bool isHomeReturnActive);

}  // namespace FlowStop
}  // namespace pondero

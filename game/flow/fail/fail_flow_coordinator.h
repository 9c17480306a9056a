#pragma once

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/flow/warnings/fail_flow_context.h"

namespace pondero {

struct FailFlowCallbacks {
  AsyncFn<> onContinue, onFail;
};

// What follows the loss of the last token: the popup comes back, round after round, until the
// player has paid to go on or has given up.
namespace FailFlowCoordinator {

// Ends when the one callback that it called has.
Task<> ShowAsync(FailFlowContext context, FailFlowCallbacks callbacks,
                 CancellationToken token = {});

}  // namespace FailFlowCoordinator
}  // namespace pondero

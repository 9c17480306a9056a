#pragma once

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/libs/prelude.h"

namespace pondero {

// Waits for the task, or ends with CancelledError as soon as the token fires. The task goes on.
Task<> AwaitUnlessCancelled(AnyTask task, CancellationToken token);
// Whether the task ended within so many real seconds; CancelledError when the token fires first.
Task<bool> EndsWithinUnlessCancelled(AnyTask task, double seconds, CancellationToken token);

}  // namespace pondero

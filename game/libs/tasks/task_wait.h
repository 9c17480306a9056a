#pragma once

#include "engine/async/wait.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

// Waits in real time, measured in time spans.
namespace pondero::TaskWait {

// Whether the task ended in time, in whatever way. It goes on either way.
inline Task<bool> AtMostAsync(AnyTask task, TimeSpan maxWait) {
  return EndsWithin(std::move(task), maxWait.TotalSeconds());
}

inline Task<> DelayAsync(TimeSpan delay, const CancellationToken& token) {
  return DelayRealtime(delay.TotalSeconds(), token);
}

}  // namespace pondero::TaskWait

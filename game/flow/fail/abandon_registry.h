#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/disposable.h"
#include "game/flow/warnings/fail_flow_context.h"

namespace pondero {

// A feature that loses something when a level is failed.
class IFailFlowAbandonHandler {
 public:
  virtual ~IFailFlowAbandonHandler() = default;
  // Stable: it is stored.
  virtual std::string HandlerId() const = 0;
  // Nothing when nothing is at stake.
  virtual Task<std::optional<std::string>> CaptureStateAsync(FailFlowContext context,
                                                             CancellationToken token) = 0;
  virtual Task<> HandleAbandonedAsync(FailFlowContext context, std::string capturedState,
                                      CancellationToken token) = 0;
};

// Killing the game is no way out of a fail flow: what is at stake is stored as the last token goes,
// and settled at the next launch. Failures of handlers and of the store are only logged.
namespace FailFlowAbandonRegistry {

// Replaces a handler of the same id.
Disposable Register(std::shared_ptr<IFailFlowAbandonHandler> handler);
Task<> BeginTrackingAsync(FailFlowContext context, CancellationToken token = {});
void EndTracking();
Task<> ResolveAbandonedAsync(CancellationToken token = {});

}  // namespace FailFlowAbandonRegistry
}  // namespace pondero

#pragma once

#include <memory>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "game/flow/stops/flow_stop_period_store.h"
#include "game/flow/stops/flow_stop_types.h"
#include "game/libs/prelude.h"

namespace pondero {

// What a step sees of the running stop.
struct FlowStopContext {
  FlowStopReason reason = FlowStopReason::Deferred;
  int reachedLevelNo = 0;
  bool isHomeReturnActive = false;
  std::shared_ptr<IFlowStopPeriodStore> periods;
  FlowStopHostKind host = FlowStopHostKind::Home;
  // The same for every step of one stop, and another for the next stop: how a step knows that
  // several questions belong to one arrival.
  int64_t stopId = 0;
  AsyncFn<> returnToHost, finishOnHost;

  // Brings the host to the front at once.
  Task<> ReturnToHostAsync() const { return returnToHost(); }
  // For a step that is done: the stop decides whether the host comes back now or later.
  Task<> FinishOnHostAsync() const { return finishOnHost ? finishOnHost() : ReturnToHostAsync(); }
};

// Something that a feature may have to show at a stop. One stop can ask it several times.
class IFlowStopStep {
 public:
  virtual ~IFlowStopStep() = default;

  // Never empty. A page step's id is also the id that its layout claims.
  virtual std::string Id() const = 0;
  virtual int Priority() const = 0;
  virtual FlowStopStepKind Kind() const = 0;
  // A stop shows one introduction at most.
  virtual bool IsIntro() const { return false; }
  // For a popup that leads to a page: the id of that page's step.
  virtual std::string EndsOnPageId() const { return {}; }
  // If such a step is due, Retry after a loss goes home instead of restarting the level.
  virtual bool TakesOverRetry() const { return false; }
  virtual bool AllowsReason(FlowStopReason reason) const = 0;
  virtual bool AllowsHost(FlowStopHostKind host) const = 0;

  // In both, the token is cancelled when the stop gives up on the step.
  virtual Task<bool> HasSomethingToShowAsync(FlowStopContext context, CancellationToken token) = 0;
  // True once its screen is open or its flight is done; false if it has nothing after all.
  virtual Task<bool> ShowAsync(FlowStopContext context, CancellationToken token) = 0;
};

using FlowStopStepPtr = std::shared_ptr<IFlowStopStep>;

}  // namespace pondero

/*
 * Asks a step whether it has something to show and turns its reply, its failure or its silence
 * into one StepAnswer, under a limit counted in capped frame time. An exception from the frame
 * wait is different: it passes on to the caller. The other helpers see that the faults of guarded
 * calls and of tasks left behind end in the log.
 */
#include "game/flow/stops/stop_support.h"

#include <algorithm>

#include "engine/base/error.h"

namespace pondero::stops {

// A 3 s hitch counts as 0.1 s and a frame with the app inactive as 0, so the 2 s eligibility limit
// takes about twenty active frames or more.
float FrameSeconds(IFlowStopHost& host, const StopScreenState& screen) {
  return screen.isAppActive ? std::clamp(host.UnscaledDeltaTime(), 0.f, MAX_FRAME_SECONDS) : 0;
}

Task<StepAnswer> AskStepAsync(FlowStopStepPtr step, FlowStopContext context, FlowStopHostPtr host,
                              CancellationToken token, AsyncFn<StopScreenState()> waitFrame) {
  const auto check = CancellationSource::Linked({token});
  const auto answer =
      AsTask<bool>([&] { return step->HasSomethingToShowAsync(context, check.Token()); });
  // The question can outlive this coroutine, so its task holds on to the step.
  answer.KeepAlive(step);

  try {
    for (float elapsed = 0; !answer.IsDone() && elapsed < ELIGIBILITY_LIMIT_SECONDS;)
      elapsed += FrameSeconds(*host, co_await waitFrame());
  } catch (...) {
    // The wait itself ended, for instance by cancellation, while the step may still be working.
    ObserveLateFault(answer, "step " + step->Id());
    throw;
  }

  if (answer.Succeeded()) co_return answer.Result() ? StepAnswer::Due : StepAnswer::NotDue;
  if (answer.IsDone()) {
    LogStepFailure(*step, "could not tell whether it has something to show", answer.Error());
  } else {
    // Observed before the cancel, so that a fault which the cancel sets off is already awaited.
    ObserveLateFault(answer, "step " + step->Id());
    Cancel(check);
    LogError("step {} did not tell within {} s whether it has something to show.", step->Id(),
             ELIGIBILITY_LIMIT_SECONDS);
  }
  co_return StepAnswer::Failed;
}

void Safely(std::string_view what, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    LogError("could not {}: {}", what, error.what());
  }
}

void Cancel(const CancellationSource& source) {
  Safely("cancel a step's token", [&] { source.Cancel(); });
}

Task<> ObserveLateFault(AnyTask task, std::string owner) {
  try {
    co_await task;
  } catch (const std::exception& error) {
    // Not when it gave up, as it was asked to.
    if (!dynamic_cast<const CancelledError*>(&error)) {
      Log::Error("FlowStopSequencer: {} failed after the stop stopped waiting for it: {}", owner,
                 error.what());
    }
  }
}

void LogStepFailure(const IFlowStopStep& step, std::string_view failure,
                    const std::exception_ptr& error) {
  LogError("step {} {}: {}", step.Id(), failure, ErrorMessage(error));
}

}  // namespace pondero::stops

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "game/flow/stops/flow_stop_host.h"
#include "game/flow/stops/flow_stop_step.h"

// What the sequencer and its runs share: time limits, guarded calls and the question to a step.
namespace pondero::stops {

// All in counted seconds (see FrameSeconds), so a paused game or a long frame runs none of them
// out.
inline constexpr float START_LIMIT_SECONDS = 10;
inline constexpr float ELIGIBILITY_LIMIT_SECONDS = 2;
inline constexpr float FIRST_SCREEN_LIMIT_SECONDS = 5;
inline constexpr float SHOW_LIMIT_SECONDS = 10;
inline constexpr float FLIGHT_GROUP_LIMIT_SECONDS = 8;
inline constexpr float HOLD_LIMIT_SECONDS = 10;
inline constexpr float RUNNING_STOP_LIMIT_SECONDS = 10;
inline constexpr float RETURN_LIMIT_SECONDS = 10;
inline constexpr float MAX_FRAME_SECONDS = 0.1f;
// Popups and pages that a launch stop, with those the boot showed, may open one after another.
inline constexpr int LAUNCH_SHOWN_LIMIT = 2;

enum class StepAnswer { NotDue = 0, Due = 1, Failed = 2 };

// What the frame just waited counts for.
float FrameSeconds(IFlowStopHost& host, const StopScreenState& screen);

Task<StepAnswer> AskStepAsync(FlowStopStepPtr step, FlowStopContext context, FlowStopHostPtr host,
                              CancellationToken token, AsyncFn<StopScreenState()> waitFrame);

// Gives the task that `start` returns, or a failed one if the call itself throws.
template <class T>
Task<T> AsTask(std::function<Task<T>()> start) {
  co_return co_await start();
}

// Logs "could not <what>" if the action throws.
void Safely(std::string_view what, const std::function<void()>& action);
void Cancel(const CancellationSource& source);
// For a task that nobody waits for any more.
Task<> ObserveLateFault(AnyTask task, std::string owner);
void LogStepFailure(const IFlowStopStep& step, std::string_view failure,
                    const std::exception_ptr& error);

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  Log::Error("FlowStopSequencer {}", fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  Log::Warning("FlowStopSequencer {}", fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace pondero::stops

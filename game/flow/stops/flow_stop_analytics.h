/*
 * Defines what a flow stop reports and where the reports go. There is one event name for the stop
 * as a whole and one for its steps, and an "action" parameter tells the moments of each apart. The
 * functions only turn flow stop types into texts and parameters; the sequencer hands the result to
 * the sink it was built with.
 */
#pragma once

#include <optional>
#include <string_view>

#include "game/config/analytics/firebase_event_manager.h"
#include "game/flow/stops/flow_stop_types.h"

namespace pondero {

class IFlowStopAnalyticsSink {
 public:
  virtual ~IFlowStopAnalyticsSink() = default;
  // Takes the parameters by value, so that an implementation can move them on.
  virtual void SendEvent(std::string_view name, EventParameters parameters) = 0;
};

class FirebaseFlowStopAnalyticsSink final : public IFlowStopAnalyticsSink {
 public:
  void SendEvent(std::string_view name, EventParameters parameters) override;
};

// A stop's tally so far, and its limits.
struct FlowStopCounts {
  int stepsReady = 0;
  int stepsShown = 0;  // Popups and pages.
  int stepsDeferred = 0;
  // The limits travel with the tally, so that an event shows how much room the stop had.
  int stepLimit = 0;
  int pageLimit = 0;
};

// The event names say "home", but level-end stops send them too.
namespace FlowStopAnalytics {

// These texts leave the app as they are: changing one separates new events from those already
// collected.
inline constexpr std::string_view STOP_EVENT_NAME = "c_home_stop";
inline constexpr std::string_view STEP_EVENT_NAME = "c_home_step";
inline constexpr std::string_view ACTION_ARRIVED = "arrived";
inline constexpr std::string_view ACTION_FINISHED = "finished";
inline constexpr std::string_view ACTION_SHOWN = "shown";
inline constexpr std::string_view ACTION_CLOSED = "closed";
inline constexpr std::string_view ACTION_SKIPPED = "skipped";
inline constexpr std::string_view ACTION_DEFERRED = "deferred";
inline constexpr std::string_view ACTION_FAILED = "failed";
inline constexpr std::string_view END_COMPLETED = "completed";
inline constexpr std::string_view END_LAYOUT = "layout";
inline constexpr std::string_view END_INTERRUPTED = "interrupted";
inline constexpr std::string_view HOST_HOME = "home";
inline constexpr std::string_view HOST_LEVEL_END = "level_end";
inline constexpr std::string_view STEP_KIND_MODAL = "modal";
inline constexpr std::string_view STEP_KIND_AMBIENT = "ambient";
inline constexpr std::string_view STEP_KIND_PAGE = "page";

// The views returned by these functions point to string literals, so they stay valid after the
// call.
std::string_view ToTelemetryValue(FlowStopReason reason);
std::string_view ToTelemetryValue(FlowStopHostKind host);
std::string_view ToTelemetryValue(FlowStopStepKind kind);
std::string_view EndValue(FlowStopOutcome outcome);

// Pass no end for an event that does not close the stop; the "end" parameter is then missing.
EventParameters BuildStopParameters(std::string_view action, const FlowStopRequest& request,
                                    const FlowStopCounts& counts,
                                    std::optional<std::string_view> end);
EventParameters BuildStepParameters(std::string_view action, std::string_view stepId, int stepIndex,
                                    const FlowStopRequest& request, FlowStopStepKind kind);

}  // namespace FlowStopAnalytics
}  // namespace pondero

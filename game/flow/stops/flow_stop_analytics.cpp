/*
 * Turns flow stop data into analytics parameters and passes finished events on to Firebase. The
 * builders look up a text for each enumeration value, add the level numbers and tallies, and
 * return the list; they send nothing and keep no state. Sending is left to the sink, so a
 * builder's result can go to another IFlowStopAnalyticsSink just as well.
 */
#include "game/flow/stops/flow_stop_analytics.h"

#include "engine/base/log.h"
#include "game/config/analytics/event_values.h"

namespace pondero {

// A std::exception from the send ends here as a log entry: the event is lost, but the stop that
// reported it goes on.
void FirebaseFlowStopAnalyticsSink::SendEvent(std::string_view name, EventParameters parameters) {
  try {
    FirebaseEventManager::SendEvent(name, std::move(parameters));
  } catch (const std::exception& error) {
    Log::Error("FirebaseFlowStopAnalyticsSink could not send {}: {}", name, error.what());
  }
}

namespace FlowStopAnalytics {
namespace {

using EventValues::Level;
using EventValues::OrUnknown;

// The texts are in the order of the enumeration's values.
std::string_view TextOf(auto value, std::initializer_list<std::string_view> texts) {
  // A negative value becomes a huge index, so this one comparison covers both ends. With the five
  // reason texts, 1 gives "loss" and 5 gives "unknown".
  const auto index = static_cast<size_t>(value);
  return index < texts.size() ? texts.begin()[index] : "unknown";
}

}  // namespace

std::string_view ToTelemetryValue(FlowStopReason reason) {
  // The position decides, so a reason inserted into the enumeration needs its text at the same
  // place here, or the later ones shift.
  return TextOf(reason, {"win", "loss", "exit", "launch", "deferred"});
}

std::string_view ToTelemetryValue(FlowStopHostKind host) {
  return TextOf(host, {HOST_HOME, HOST_LEVEL_END});
}

std::string_view ToTelemetryValue(FlowStopStepKind kind) {
  return TextOf(kind, {STEP_KIND_MODAL, STEP_KIND_AMBIENT, STEP_KIND_PAGE});
}

std::string_view EndValue(FlowStopOutcome outcome) {
  // Any outcome but these two counts as interrupted, Dropped and Failed included.
  if (outcome == FlowStopOutcome::Completed) return END_COMPLETED;
  return outcome == FlowStopOutcome::EndedOnLayout ? END_LAYOUT : END_INTERRUPTED;
}

EventParameters BuildStopParameters(std::string_view action, const FlowStopRequest& request,
                                    const FlowStopCounts& counts,
                                    std::optional<std::string_view> end) {
  EventParameters parameters{{"action", OrUnknown(action)},
                             {"reason", ToTelemetryValue(request.reason)},
                             {"level_no", Level(request.levelNo)},
                             {"level_id", OrUnknown(request.levelId)},
                             {"reached_level_no", Level(request.reachedLevelNo)},
                             {"steps_ready", counts.stepsReady},
                             {"steps_shown", counts.stepsShown},
                             {"steps_deferred", counts.stepsDeferred},
                             {"step_limit", counts.stepLimit},
                             {"host", ToTelemetryValue(request.host)},
                             {"page_limit", counts.pageLimit}};
  // Without an end the parameter is left out altogether, not sent as "unknown".
  if (end) parameters.push_back({"end", OrUnknown(*end)});
  return parameters;
}

EventParameters BuildStepParameters(std::string_view action, std::string_view stepId, int stepIndex,
                                    const FlowStopRequest& request, FlowStopStepKind kind) {
  return {{"action", OrUnknown(action)},
          {"step_id", OrUnknown(stepId)},
          {"step_index", stepIndex},
          {"reason", ToTelemetryValue(request.reason)},
          {"level_no", Level(request.levelNo)},
          {"host", ToTelemetryValue(request.host)},
          {"step_kind", ToTelemetryValue(kind)}};
}

}  // namespace FlowStopAnalytics
}  // namespace pondero

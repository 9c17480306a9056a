/*
 * Reports fail flow events through the sink seam. Each call joins the action and the context
 * shared by the fail flow with the caller's own parameters.
 */
#include "game/flow/fail/fail_flow_analytics.h"

#include "engine/base/strings.h"
#include "game/config/analytics/event_values.h"

namespace pondero {

void FailFlowAnalytics::Send(std::string_view action, const FailFlowContext& context,
                             const EventParameters& own) {
  // Every blank text is passed on as the empty one, so all blanks are reported alike.
  const auto orUnknown = [](std::string_view text) {
    return EventValues::OrUnknown(IsBlank(text) ? "" : text);
  };
  EventParameters parameters{{"action", orUnknown(action)},
                             {"source", orUnknown(context.source)},
                             {"level_id", orUnknown(context.levelId)},
                             {"level_no", EventValues::Level(context.levelNo)},
                             {"stage", EventValues::Stage(context.stageNo)}};
  // Appended, not merged: a name already listed above would appear twice.
  parameters.insert(parameters.end(), own.begin(), own.end());
  Seam<IFailFlowAnalyticsSink>().SendEvent("c_fail_flow_action", std::move(parameters));
}

}  // namespace pondero

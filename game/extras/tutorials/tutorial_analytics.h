/*
 * Names the tutorial events and builds their parameters. Started and completed events carry the
 * same three values, and the aborted event adds the step and the reason to them. Ids and the
 * reason go through EventValues::OrUnknown, the numbers through Level and Stage.
 */
#pragma once

#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"

namespace pondero::TutorialAnalytics {

inline constexpr std::string_view StartedEventName = "c_tutorial_started";
inline constexpr std::string_view CompletedEventName = "c_tutorial_completed";
inline constexpr std::string_view AbortedEventName = "c_tutorial_aborted";

inline EventParameters BuildStartedParameters(std::string_view tutorialId, int levelNo,
                                              std::string_view levelId) {
  return {{"tutorial_id", EventValues::OrUnknown(tutorialId)},
          {"level_no", EventValues::Level(levelNo)},
          {"level_id", EventValues::OrUnknown(levelId)}};
}
// Points to the same function, so a parameter added to the started event appears in the completed
// one too.
inline constexpr auto BuildCompletedParameters = BuildStartedParameters;

inline EventParameters BuildAbortedParameters(std::string_view tutorialId, int levelNo,
                                              std::string_view levelId, int stepNo,
                                              std::string_view reason) {
  EventParameters parameters = BuildStartedParameters(tutorialId, levelNo, levelId);
  parameters.push_back({"step", EventValues::Stage(stepNo)});
  parameters.push_back({"reason", EventValues::OrUnknown(reason)});
  return parameters;
}

}  // namespace pondero::TutorialAnalytics

/*
 * Gathers the current level's id, number and stage with the given result and sends them as one
 * analytics event.
 */
#include "game/screens/popup_events.h"

#include "game/config/analytics/event_values.h"
#include "game/level/level_manager.h"

namespace pondero {

void SendPopupResult(std::string_view eventName, std::string_view result,
                     const EventParameters& more) {
  EventParameters parameters{{"level_id", LevelManager::CurrentLevelID()},
                             {"level_no", EventValues::Level(LevelManager::CurrentLevelNo())},
                             {"stage", EventValues::Stage(LevelManager::CurrentStageNo())},
                             {"result", result}};
  // Appended after the common parameters without a check for repeated names, so callers should
  // pick names not used above.
  parameters.insert(parameters.end(), more.begin(), more.end());
  FirebaseEventManager::SendEvent(eventName, std::move(parameters));
}

}  // namespace pondero

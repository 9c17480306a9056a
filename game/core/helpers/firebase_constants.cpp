/*
 * Builds the events shared by several screens and hands them to FirebaseEventManager, passing
 * source names through EventValues::OrUnknown first.
 */
#include "game/core/helpers/firebase_constants.h"

#include "engine/base/seam.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/services/level_identity.h"

namespace pondero::FirebaseConstants {

// The event source becomes part of the event's name, so "hint" is sent as "c_ad_rewarded_hint",
// while the parameter source travels as a value. Level and stage are read from the current level
// at the moment of sending.
void SendRewardedEvent(std::string_view eventSource, std::string_view parameterSource) {
  ICurrentLevel& level = Seam<ICurrentLevel>();
  FirebaseEventManager::SendEvent(fmt::format("{}{}", REWARDED_AD_EVENT_PREFIX, eventSource),
                                  {{"level_id", level.LevelID()},
                                   {"level_no", EventValues::Level(level.LevelNo())},
                                   {"stage", EventValues::Stage(level.StageNo())},
                                   {"source", EventValues::OrUnknown(parameterSource)}});
}

void SendSettingsEvent(std::string_view source) {
  // The event and its one parameter share the same name.
  FirebaseEventManager::SendEvent("c_settings", {{"c_settings", EventValues::OrUnknown(source)}});
}

void SendOtherGamesEvent(std::string_view targetGameName, std::string_view source) {
  FirebaseEventManager::SendEvent(
      "c_try_our_other_games",
      {{"target_game", std::string(targetGameName)}, {"source", EventValues::OrUnknown(source)}});
}

}  // namespace pondero::FirebaseConstants

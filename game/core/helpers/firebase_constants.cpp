#include "game/core/helpers/firebase_constants.h"

#include "engine/base/seam.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/services/level_identity.h"

namespace pondero::FirebaseConstants {
namespace {

std::string OrUnknown(std::string_view source) {
  return std::string(source.empty() ? UNKNOWN : source);
}

}  // namespace

void SendRewardedEvent(std::string_view eventSource, std::string_view parameterSource) {
  ICurrentLevel& level = Seam<ICurrentLevel>();
  FirebaseEventManager::SendEvent(fmt::format("{}{}", REWARDED_AD_EVENT_PREFIX, eventSource),
                                  {{"level_id", level.LevelID()},
                                   {"level_no", fmt::format("{:04}", level.LevelNo())},
                                   {"stage", fmt::format("{:02}", level.StageNo())},
                                   {"source", OrUnknown(parameterSource)}});
}

void SendSettingsEvent(std::string_view source) {
  FirebaseEventManager::SendEvent("c_settings", {{"c_settings", OrUnknown(source)}});
}

void SendOtherGamesEvent(std::string_view targetGameName, std::string_view source) {
  FirebaseEventManager::SendEvent(
      "c_try_our_other_games",
      {{"target_game", std::string(targetGameName)}, {"source", OrUnknown(source)}});
}

}  // namespace pondero::FirebaseConstants

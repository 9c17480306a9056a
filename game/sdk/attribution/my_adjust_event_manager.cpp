/*
 * Turns the level tokens from the SDK settings into milestones when the component starts, and
 * passes completed levels on to AdjustEventController. The settings' order becomes the milestone
 * order.
 */
#include "game/sdk/attribution/my_adjust_event_manager.h"

#include "game/sdk/attribution/adjust_event_controller.h"
#include "game/sdk/sdk_settings.h"

namespace pondero {

void MyAdjustEventManager::OnStart() {
  AdjustEventController::LevelEvents milestones;
  for (const auto& [levelNo, token] : Config<SdkSettings>().levelEventTokens) {
    milestones.push_back({levelNo, {token}});
  }
  AdjustEventController::Init(std::move(milestones));
}

void MyAdjustEventManager::SendLevelCompleteEvents(int levelNo) {
  AdjustEventController::SendUniqueLevelCompleteEvent(levelNo);
}

REGISTER_COMPONENT(MyAdjustEventManager);

}  // namespace pondero

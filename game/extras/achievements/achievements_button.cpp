/*
 * Registers the button and hands its click to AchievementManager, which picks the service.
 */
#include "game/extras/achievements/achievements_button.h"

#include "game/extras/achievements/achievement_manager.h"

namespace pondero {

REGISTER_COMPONENT(AchievementsButton);

void AchievementsButton::OnClick() { AchievementManager::ShowAchievementsUI(); }

}  // namespace pondero

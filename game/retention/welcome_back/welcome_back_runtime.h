#pragma once

#include "game/core/services/level_identity.h"
#include "game/retention/welcome_back/welcome_back_service.h"

namespace pondero {

// The game's one welcome-back service, made on first use.
namespace WelcomeBackRuntime {
WelcomeBackService& Service();
std::shared_ptr<IWelcomeBackRecordStore> RecordStore();
void Reset();
// Once before the first scene: each won main level moves the activity forward.
void SubscribeToLevelFinished();
void HandleLevelFinished(bool isSuccess, LevelType levelType);
bool NotificationsMentionGift(int day);
}  // namespace WelcomeBackRuntime

}  // namespace pondero

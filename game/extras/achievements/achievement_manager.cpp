/*
 * Holds one service in a global slot and forwards calls to it when it is there. Local reads and
 * the reset go straight to AchievementLocalState, so they need no service. Init fills the slot and
 * Clear empties it, after which Init can build a new one.
 */
#include "game/extras/achievements/achievement_manager.h"

#include "engine/base/global.h"
#include "game/extras/achievements/achievement_local_state.h"

namespace pondero {
namespace {

struct Service {
  std::unique_ptr<IAchievementService> service;
};

IAchievementService* Current() { return Global<Service>().service.get(); }

}  // namespace

void AchievementManager::Init() {
  // A second call keeps the running service and does not sign in again.
  if (Current()) return;
  // Steps also decides which ids are used: the service then looks up the Android ones.
  Global<Service>().service = std::make_unique<AchievementService>(AchievementReporting::Steps);
  Current()->Init();
}

bool AchievementManager::IsAuthenticated() { return Current() && Current()->IsAuthenticated(); }

void AchievementManager::SignIn() {
  if (Current()) Current()->SignIn();
}

void AchievementManager::Unlock(AchievementType type) {
  if (Current()) Current()->Unlock(type);
}

void AchievementManager::Increment(AchievementType type, int steps) {
  if (Current()) Current()->Increment(type, steps);
}

void AchievementManager::ShowAchievementsUI() {
  if (Current()) Current()->ShowAchievementsUI();
}

int AchievementManager::GetLocalProgress(AchievementType type) {
  return AchievementLocalState::GetProgress(type);
}

bool AchievementManager::IsUnlockedLocally(AchievementType type) {
  return AchievementLocalState::IsUnlocked(type);
}

void AchievementManager::ResetLocalState() {
  for (int i = 0; i < kAchievementCount; ++i) AchievementLocalState::Reset(AchievementAt(i));
}

void AchievementManager::Clear() { Global<Service>().service.reset(); }

}  // namespace pondero

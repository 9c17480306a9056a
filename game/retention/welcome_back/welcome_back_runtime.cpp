/*
 * Owns the shared welcome-back service and its record store, both built on first use and kept in
 * global state. Won main levels are forwarded to the service as activity.
 */
#include "game/retention/welcome_back/welcome_back_runtime.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "game/level/level_manager.h"

namespace pondero::WelcomeBackRuntime {
namespace {

struct State {
  std::shared_ptr<IWelcomeBackRecordStore> store;
  std::unique_ptr<WelcomeBackService> service;
  Owner owner;
  bool isSubscribed = false;
};

State& Self() { return Global<State>(); }

}  // namespace

std::shared_ptr<IWelcomeBackRecordStore> RecordStore() {
  if (!Self().store) Self().store = std::make_shared<PlayerPrefsWelcomeBackRecordStore>();
  // The service gets this same instance, so outside readers and the service share one store.
  return Self().store;
}

WelcomeBackService& Service() {
  if (!Self().service) {
    Self().service =
        std::make_unique<WelcomeBackService>(std::make_shared<GameWelcomeBackEnvironment>(),
                                             RecordStore(), WelcomeBackCloudReader::CreateDefault(),
                                             std::make_shared<FirebaseWelcomeBackAnalyticsSink>());
  }
  return *Self().service;
}

void Reset() {
  // References from Service() dangle after this and must not be kept. The level subscription
  // stays, and its handler looks up the new service when it runs.
  Self().service.reset();
  Self().store.reset();
}

void SubscribeToLevelFinished() {
  // Later calls return here, so one win is not recorded twice.
  if (std::exchange(Self().isSubscribed, true)) return;
  Self().owner.On(LevelManager::OnLevelFinished, [](int, LevelFinishStatus status) {
    HandleLevelFinished(status == LevelFinishStatus::Success, LevelManager::CurrentLevelType());
  });
}

void HandleLevelFinished(bool isSuccess, LevelType levelType) {
  if (!isSuccess || levelType != LevelType::Main) return;
  Guarded([] { Service().RecordActivity(); });
}

bool NotificationsMentionGift(int day) { return Service().NotificationsMentionGift(day); }

}  // namespace pondero::WelcomeBackRuntime

/*
 * Subscribes the device to the "all_users" topic through the platform's app services, and turns a
 * failure into a logged warning so that awaiting callers go on.
 */
#include "game/config/analytics/firebase_messaging_manager.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "platform/app_services.h"

namespace pondero {

Task<> FirebaseMessagingManager::InitAsync() {
  try {
    co_await Seam<platform::IAppServices>().SubscribeToTopicAsync("all_users");
    Log::Info("Subscribed to 'all_users' topic");
  } catch (const std::exception& error) {
    Log::Warning("FirebaseMessaging Subscription Failed: {}", error.what());
  }
}

}  // namespace pondero

#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/sdk/tarvo_firebase_service.h"
#include "game/core/boot/boot_steps.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_crash_reports.h"
#include "platform/local/local_remote_config.h"

namespace pondero {

void WireAppServices() {
  Wire<platform::IAnalytics, platform::LocalAnalytics>();
  Wire<platform::ICrashReports, platform::LocalCrashReports>();
  Wire<platform::IRemoteConfig, platform::LocalRemoteConfig>();
  Global<BootSteps>().waitForFirstFetch = &FirebaseRemoteConfigManager::WaitForFirstFetchAsync;
}

// Where no consent is required, nothing needs to be waited for.
void StartAppServices() {
  FirebaseRemoteConfigManager::BindToTarvoFirebase();
  TarvoFirebaseService::InitializeAsync();
  TarvoFirebaseService::ApplyAnalyticsConsent({true, true, true, true});
  FirebaseEventManager::InitAsync();
}

}  // namespace pondero

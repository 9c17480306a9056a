/*
 * Puts the local analytics, crash reports and remote config behind the platform's interfaces. Boot
 * is also handed the function that waits for the first config fetch; no wait starts here.
 */
#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/config/remote/firebase_remote_config_manager.h"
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

}  // namespace pondero

/*
 * Passes a load's breadcrumbs and failures to the crash-report seam through one guarded helper, so
 * that a standard exception thrown there costs a warning and not the level load.
 */
#include "game/level/loading/crashlytics_level_load_reporter.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "platform/crash_reports.h"

namespace pondero {
namespace {

void TryCrashlytics(const std::function<void(platform::ICrashReports&)>& call) {
  // Until this holds, the call is dropped and not kept for later.
  if (!FirebaseRemoteConfigManager::IsSafeToRead()) return;
  try {
    call(Seam<platform::ICrashReports>());
  } catch (const std::exception& error) {
    Log::Warning("Level load trail was not recorded in Crashlytics: {}", error.what());
  }
}

}  // namespace

void CrashlyticsLevelLoadReporter::Breadcrumb(const std::string& message) {
  TryCrashlytics([&](platform::ICrashReports& reports) { reports.LogBreadcrumb(message); });
}

void CrashlyticsLevelLoadReporter::Report(const LevelLoadException& error) {
  TryCrashlytics([&](platform::ICrashReports& reports) {
    reports.SetCustomKey(STEP_KEY, error.Step);
    reports.SetCustomKey(LEVEL_ID_KEY, error.LevelId);
  });
  // Outside the guarded helper, so the error is logged even when its keys could not be set.
  Log::Exception(error);
}

}  // namespace pondero

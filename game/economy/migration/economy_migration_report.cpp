/*
 * Turns the outcome of an economy migration into analytics: an event for a run that had something
 * to tell, and a user property holding the economy version. The event is sent at once, while the
 * property waits for Firebase to be initialized, so the version is kept in a global object that
 * outlives the call.
 */
#include "game/economy/migration/economy_migration_report.h"

#include "engine/base/global.h"
#include "engine/base/owner.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/sdk/tarvo_firebase_service.h"

namespace pondero {
namespace {

using enum EconomyMigrationStatus;

struct VersionProperty : Owner {
  void SetEconomyVersionUserProperty() {
    // Ends the subscription first, so one subscription sets the property no more than once.
    FirebaseRemoteConfigManager::OnFirebaseInitialized().Unsubscribe(*this);
    TarvoFirebaseService::SetUserProperty("economy_version", std::to_string(version));
  }
  int version = 0;
};

}  // namespace

std::string_view ToAnalyticsString(EconomyMigrationStatus status) {
  switch (status) {
    case Success:
      return "success";
    case FreshInstall:
      return "fresh_install";
    case WalletReadFailed:
      return "wallet_read_failed";
    case VersionReadFailed:
      return "version_read_failed";
    case Failed:
      return "failed";
    default:
      return "not_needed";
  }
}

void EconomyMigrationAnalytics::ReportOnStartup(const EconomyMigrationReport& report) {
  // A launch that found nothing to migrate sends no event, but its version is still set as the
  // property below.
  if (report.Status != NotNeeded) {
    FirebaseEventManager::SendEvent("c_economy_migration",
                                    {{"from_version", report.FromVersion},
                                     {"to_version", report.ToVersion},
                                     {"multiplier", report.Multiplier},
                                     {"balance_before", report.BalanceBefore},
                                     {"balance_after", report.BalanceAfter},
                                     {"bonus", report.Bonus},
                                     {"status", ToAnalyticsString(report.Status)}});
  }
  auto& property = Global<VersionProperty>();
  // A wallet that could not be read still yields version 2 here, because Run stamps the new
  // version in that case too.
  property.version = report.Status == Failed ? report.FromVersion : report.ToVersion;
  property.On(FirebaseRemoteConfigManager::OnFirebaseInitialized(),
              [&property] { property.SetEconomyVersionUserProperty(); });
}

}  // namespace pondero

/*
 * Connects an analytics observer to the arena runtime and keeps its user property up to date. The
 * property is written when the service reports a change, when the service is replaced and when
 * Firebase is initialized. One Installation in a global slot holds the observer, the followed
 * service and the subscriptions.
 */
#include "engine/base/global.h"
#include "game/arena/model/arena_analytics.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/config/remote/firebase_remote_config_manager.h"

namespace pondero {
namespace {

struct Installation : Owner {
  std::shared_ptr<ZibboArenaAnalyticsObserver> observer;
  ZibboArenaServicePtr service;
  Subscription changed, replaced, fetched;
};

std::shared_ptr<Installation>& Installed() { return Global<std::shared_ptr<Installation>>(); }

void WriteUserProperty() {
  if (const auto& installed = Installed(); installed && installed->observer) {
    Guarded([&] { installed->observer->WriteUserProperty(); });
  }
}

void Follow(Installation& installation) {
  // The former service's subscription ends first; otherwise its changes would go on triggering
  // writes.
  installation.changed.Cancel();
  installation.service = ZibboArenaRuntime::Service();
  installation.changed =
      installation.service->Changed().Subscribe(installation, [] { WriteUserProperty(); });
}

}  // namespace

void ZibboArenaAnalyticsInstaller::EnsureInstalled() {
  Install(std::make_shared<FirebaseZibboArenaAnalyticsSink>(),
          [] { return ZibboArenaRuntime::Identity()->IsReady(); });
}

void ZibboArenaAnalyticsInstaller::Install(std::shared_ptr<IZibboArenaAnalyticsSink> sink,
                                           std::function<bool()> isReady) {
  auto& installed = Installed();
  // A second call changes nothing, and its sink is not used.
  if (installed) return;
  installed = std::make_shared<Installation>();
  // Clock and service are looked up when the functions run, so the observer reads the current ones
  // after a replacement.
  installed->observer = std::make_shared<ZibboArenaAnalyticsObserver>(
      std::move(sink), [] { return ZibboArenaRuntime::Clock()->UtcNow(); },
      [] { return ZibboArenaRuntime::Service()->GetSnapshot().OpenRecord; }, std::move(isReady));
  Follow(*installed);
  ZibboArenaRuntime::SetObserver(installed->observer);
  installed->replaced = ZibboArenaRuntime::ServiceReplaced().Subscribe(*installed, [] {
    if (const auto& installation = Installed()) Follow(*installation);
    WriteUserProperty();
  });
  installed->fetched = FirebaseRemoteConfigManager::OnFirebaseInitialized().Subscribe(
      *installed, [] { WriteUserProperty(); });
}

// Empties the slot, so that Install can run again.
void ZibboArenaAnalyticsInstaller::ClearStaticState() { Installed().reset(); }

}  // namespace pondero

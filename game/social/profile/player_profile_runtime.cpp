/*
 * Holds the one profile service, UI gateway and flow coordinator that the game shares, and builds
 * each on first request. The default service is a cache with device storage around the backend
 * service. The coordinator is built from the other two slots, so asking for it first fills them as
 * well. OverrideForTesting and Reset replace all three slots together, after disposing the old
 * service.
 */
#include "engine/base/global.h"
#include "game/social/profile/cached_player_profile_service.h"
#include "game/social/profile/player_profile_cache_storage.h"
#include "game/social/profile/player_profile_gate.h"
#include "game/social/profile/tarvo_player_profile_service.h"

namespace pondero {
namespace {

struct Slots {
  std::shared_ptr<IPlayerProfileService> profileService;
  std::shared_ptr<IPlayerProfileUiGateway> uiGateway;
  std::shared_ptr<PlayerProfileFlowCoordinator> flowCoordinator;
};

Slots& The() { return Global<Slots>(); }

// The services stop listening to the backend when they go.
void DisposeProfileService() {
  // The backend service may sit inside the cache or stand in the slot directly, and both cases are
  // looked for. An empty slot or another implementation fails both casts and is left alone.
  if (auto* cached = dynamic_cast<CachedPlayerProfileService*>(The().profileService.get())) {
    if (auto* inner = dynamic_cast<TarvoPlayerProfileService*>(cached->Inner().get()))
      inner->Dispose();
  } else if (auto* backend = dynamic_cast<TarvoPlayerProfileService*>(The().profileService.get())) {
    backend->Dispose();
  }
}

}  // namespace

std::shared_ptr<IPlayerProfileService> PlayerProfileRuntime::ProfileService() {
  if (!The().profileService) {
    The().profileService = std::make_shared<CachedPlayerProfileService>(
        std::make_shared<TarvoPlayerProfileService>(),
        std::make_shared<PlayerPrefsPlayerProfileLocalCacheStorage>());
  }
  return The().profileService;
}

// Null when the current service does not implement readiness, as an override may not. The pointer
// is not owning: it lasts only as long as the service does.
IPlayerProfileServiceReadiness* PlayerProfileRuntime::ProfileReadiness() {
  return dynamic_cast<IPlayerProfileServiceReadiness*>(ProfileService().get());
}

IPlayerProfileServiceChangeEvents* PlayerProfileRuntime::ProfileChangeEvents() {
  return dynamic_cast<IPlayerProfileServiceChangeEvents*>(ProfileService().get());
}

std::shared_ptr<IPlayerProfileUiGateway> PlayerProfileRuntime::UiGateway() {
  if (!The().uiGateway) The().uiGateway = std::make_shared<PlayerProfileUiGateway>();
  return The().uiGateway;
}

std::shared_ptr<PlayerProfileFlowCoordinator> PlayerProfileRuntime::FlowCoordinator() {
  if (!The().flowCoordinator) {
    The().flowCoordinator =
        std::make_shared<PlayerProfileFlowCoordinator>(ProfileService(), UiGateway());
  }
  return The().flowCoordinator;
}

void PlayerProfileRuntime::OverrideForTesting(
    std::shared_ptr<IPlayerProfileService> profileService,
    std::shared_ptr<IPlayerProfileUiGateway> uiGateway,
    std::shared_ptr<PlayerProfileFlowCoordinator> flowCoordinator) {
  // Has to come first, because it finds the old service through the slot that the next line
  // overwrites.
  DisposeProfileService();
  // A null argument leaves its slot empty, and the matching getter then builds the default on its
  // next call.
  The() = {std::move(profileService), std::move(uiGateway), std::move(flowCoordinator)};
}

void PlayerProfileRuntime::Reset() {
  DisposeProfileService();
  The() = {};
}

}  // namespace pondero

/*
 * Builds a registration request for this device and hands it to the backend's authentication
 * together with a callback. The callback sets a lasting flag and raises Authenticated, so early
 * subscribers are called then and later ones at once. AuthenticateAsync needs ApiUtil's
 * authentication and TarvoApi's fetcher to be in place first.
 */
#include "game/backend/session/auth_service.h"

#include "engine/async/wait.h"
#include "engine/base/seam.h"
#include "engine/storage/settings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/session/tarvo_api.h"
#include "game/libs/logging/tarvo_logger.h"
#include "platform/device.h"

namespace pondero {
namespace {

namespace auth_api = backend::auth_api;

template <class Request>
Request ForThisDevice(backend::Text deviceId) {
  const platform::IDevice& device = Seam<platform::IDevice>();
  return {.brand = device.Model(),
          .model = device.Model(),
          .osVersion = device.OperatingSystem(),
          .deviceId = std::move(deviceId),
          .platform = backend::PlatformEnum::ANDROID};
}

}  // namespace

Task<> AuthService::AuthenticateAsync() {
  const auto authentication = ApiUtil::Authentication();
  const auto fetcher = TarvoApi::AttributionFetcher();
  if (!authentication || !fetcher) throw InvalidOperationError("TarvoApi is not initialized");
  if (Settings::Has(kFreshAccountKey)) {
    // Deleted before the logout, so a key set once causes one fresh account and later starts skip
    // this block.
    Settings::Delete(kFreshAccountKey);
    authentication->Logout();
    co_await DelayRealtime(0.1);
  }

  const backend::Text deviceId = co_await fetcher->GetAdjustIdAsync();
  // Read after the block above, so it sees what Logout left. It only picks the log lines; the
  // request is built and passed on either way.
  const bool registering = !authentication->HasUser();
  if (!registering)
    TarvoLogger::Log(
        "[TarvoSdkCheck] Backend request: name=registration skipped reason=user_exists");
  backend::RegistrationRequest request;
  if (fetcher->AreAdIdsAllowed()) {
    auto withAdIds = ForThisDevice<auth_api::UserRegistrationRequest>(deviceId);
    withAdIds.vendorAdId = co_await fetcher->GetVendorIdAsync();
    withAdIds.idfv = co_await fetcher->GetAdjustIdfvAsync();
    request = withAdIds;
    if (registering)
      TarvoLogger::Log("[TarvoSdkCheck] Backend request: name=registration adIds=included");
  } else {
    request = ForThisDevice<auth_api::UserRegistrationWithoutAdIdsRequest>(deviceId);
    if (registering)
      TarvoLogger::Log("[TarvoSdkCheck] Backend request: name=registration adIds=excluded");
  }

  // The life token keeps a callback that comes after this service is gone from touching a dead
  // object.
  const auto onAuthenticated = [this, life = GetLife()] {
    if (life.IsAlive()) OnAuthenticated();
  };
  co_await authentication->EnsureAuthenticatedWithRetry(request, 5, 1000, {onAuthenticated});
  Log::Info("Authenticated : {0}", TrueOrFalse(authentication->Authenticated()));
}

void AuthService::OnAuthenticated() {
  Log::Info("AuthService → Raising Authenticated event...");
  // Set before the event is raised, so a handler that asks IsAuthenticated gets true and one that
  // subscribes is called at once.
  Authenticated._raised = true;
  Authenticated();
}

}  // namespace pondero

/*
 * Puts a test's device on a backend held by the test itself, with fixed attribution answers and a
 * fixed game id. StartBackend wires the backend and host, starts TarvoApi and steps the engine
 * until the services exist; call it before using them.
 */
#pragma once

#include "engine/base/paths.h"
#include "engine/base/seam.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/rest/addresses.h"
#include "game/backend/session/session_host.h"
#include "game/backend/session/tarvo_api.h"
#include "platform/services/backend/local_backend.h"
#include "tests/game/screens/screen_test.h"

namespace pondero {

inline constexpr const char* kSocialGame = "11111111-2222-3333-4444-555555555555";

// A device of the game on the local backend, whose store may be shared with other devices.
class SocialTest : public ScreenTest {
 protected:
  struct Fetcher : IAttributionFetcher {
    bool AreAdIdsAllowed() override { return false; }
    // Taken from the data folder's name, so devices with differently named folders get different
    // ids: a folder named one gives device-one.
    Task<Text> GetAdjustIdAsync() override { co_return "device-" + DataRoot().filename().string(); }
    Task<Text> GetAdjustIdfvAsync() override { co_return ""; }
    Task<Text> GetVendorIdAsync() override { co_return ""; }
    Text GetNetworkInfo() override { return "Organic"; }
    Text GetCampaignInfo() override { return {}; }
    Text GetChannelInfo() override { return {}; }
    Text GetOfferIdInfo() override { return "no GUID"; }
  };
  struct Host : ISessionHost {
    std::optional<std::string> GameId() override { return kSocialGame; }
  };
  struct InProcess : backend::ILocalBackend {
    explicit InProcess(std::filesystem::path file) : backend(std::move(file)) {}
    std::string Address() override { return backend.Address(); }
    platform::services::LocalBackend backend;
  };

  // Signs the device in to the backend, and waits for its services.
  void StartBackend() {
    // A backend already set is kept, so a test can put a shared one in _backend first, and a
    // second call does not open the file again.
    if (!_backend) _backend = std::make_shared<InProcess>(DataPath("backend.db"));
    Wire<backend::ILocalBackend>(_backend);
    Wire<ISessionHost, Host>();
    TarvoApi::Init(std::make_shared<Fetcher>());
    StepUntil(TarvoApi::IsServicesCreated);
  }

  std::shared_ptr<InProcess> _backend;
};

}  // namespace pondero

#pragma once

#include <filesystem>
#include <memory>

#include "game/arena/backend/lazy_client.h"
#include "game/backend/services/profile.h"

namespace pondero {

namespace TarvoZibboArenaModelMapper {
// Trimmed, and none for an empty or placeholder name; the avatar at least 0.
ZibboArenaPublicProfile ToProfile(
    const std::optional<backend::profile_api::PublicProfile>& profile);
}  // namespace TarvoZibboArenaModelMapper

// Public profiles in batches of at most 50 ids, one request after another.
class TarvoZibboArenaProfileDirectory final : public IZibboArenaProfileDirectory {
 public:
  using Api = backend::profile_api::ProfileRestControllerApi;
  static constexpr int MAX_IDS_PER_REQUEST = 50;
  TarvoZibboArenaProfileDirectory(std::shared_ptr<TarvoZibboArenaLazyClient<Api>> api,
                                  std::shared_ptr<TarvoZibboArenaCallRunner> runner);
  Task<ZibboArenaCallResult<ZibboArenaProfiles>> GetProfilesAsync(std::vector<Guid> userIds,
                                                                  CancellationToken token) override;

 private:
  std::shared_ptr<TarvoZibboArenaLazyClient<Api>> _api;
  std::shared_ptr<TarvoZibboArenaCallRunner> _runner;
};

using TarvoZibboArenaProfileApi =
    TarvoZibboArenaLazyClient<backend::profile_api::ProfileRestControllerApi>;
std::shared_ptr<TarvoZibboArenaProfileApi> MakeTarvoZibboArenaProfileApi();

// Ready once the backend has signed the device in and the stored user has an id.
class TarvoZibboArenaUserIdentity final : public IZibboArenaUserIdentity {
 public:
  TarvoZibboArenaUserIdentity();
  TarvoZibboArenaUserIdentity(std::function<bool()> isAuthenticated,
                              std::function<Guid()> readUserId);
  bool IsReady() override;
  Guid UserId() override;
  static Guid ReadTarvoUserId();

 private:
  std::function<bool()> _isAuthenticated;
  std::function<Guid()> _readUserId;
};

}  // namespace pondero

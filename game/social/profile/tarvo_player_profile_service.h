#pragma once

#include <optional>

#include "game/backend/services/profile.h"
#include "game/social/profile/player_profile_service.h"

namespace pondero {

// The profile on the backend's profile service, with the last answer kept in memory. Both the copy
// and the client are the signed-in account's, so a change of account drops them.
class TarvoPlayerProfileService final : public IPlayerProfileService,
                                        public IPlayerProfileServiceReadiness,
                                        public IPlayerProfileServiceChangeEvents,
                                        public Owner {
 public:
  using Profile = backend::profile_api::Profile;

  TarvoPlayerProfileService();
  ~TarvoPlayerProfileService() override { Dispose(); }

  Task<PlayerProfileOperationResult> GetProfileAsync(CancellationToken token = {}) override;
  Task<PlayerProfileOperationResult> UpdateProfileAsync(std::string displayName, int avatarIndex,
                                                        CancellationToken token = {}) override;
  void ClearCache() override { _memoryCopy.reset(); }

  // The backend's services exist.
  bool IsReady() override;
  Subscription OnReady(const Owner& owner, std::function<void()> handler) override;

  void Dispose();

  // Built on first use, then kept until the account changes.
  const backend::profile_api::ProfileRestControllerApi& ProfileApi();
  static PlayerProfileSnapshot MapProfile(const std::optional<Profile>& profile);
  static backend::PlatformEnum ResolvePlatform() { return backend::PlatformEnum::ANDROID; }
  // The whole record that a save sends.
  static Profile UpdateBody(const std::string& displayName, int avatarIndex);

 private:
  void SubscribeForReadiness();
  void OnTarvoServicesCreated();
  void OnLinkStateChanged();

  std::optional<backend::profile_api::ProfileRestControllerApi> _profileApi;
  std::optional<PlayerProfileSnapshot> _memoryCopy;
  Event<> _ready;
  Subscription _servicesCreated;
  int _account = 0;  // counts changes of account
};

}  // namespace pondero

#pragma once

#include "engine/base/event.h"
#include "game/backend/services/profile.h"
#include "game/backend/session/kept_client.h"

namespace pondero {

// Fetches the player's backend profile when the session starts, and keeps it.
class ProfileService : public Owner {
 public:
  using Profile = backend::profile_api::Profile;

  void Init();
  // Logs a failure.
  Task<> InitializeProfile();
  // Sends `profile`, and keeps what comes back.
  Task<> UpdateProfile();

  std::optional<Profile> profile;
  Event<const Profile&> ProfileUpdated;

 private:
  backend::KeptClient<backend::profile_api::ProfileRestControllerApi> _profileApi;
};

}  // namespace pondero

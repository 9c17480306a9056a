/*
 * Fetches the profile without holding up the session's start, and sends it back on UpdateProfile.
 * Both paths store the answer before raising ProfileUpdated, so a handler that reads `profile`
 * sees the new one. An empty answer changes nothing and raises nothing.
 */
#include "game/backend/session/profile_service.h"

#include "game/backend/api_util.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {

void ProfileService::Init() {
  _profileApi = ApiUtil::ProfileApi();
  InitializeProfile();
}

Task<> ProfileService::InitializeProfile() {
  try {
    TarvoLogger::Log("ProfileService → Setting profile...");
    const std::optional<Profile> received = co_await _profileApi->GetAsync();
    if (!received) co_return;
    TarvoLogger::Log(fmt::format("ProfileService → Set profile... {0}", received->ToString()));
    profile = received;
    ProfileUpdated(*received);
  } catch (const std::exception& error) {
    TarvoLogger::LogError(error.what());
  }
}

// Unlike InitializeProfile, this lets errors through to whoever awaits it.
Task<> ProfileService::UpdateProfile() {
  const std::optional<Profile> stored = co_await _profileApi->UpdateAsync(profile);
  if (!stored) co_return;
  profile = stored;
  ProfileUpdated(*stored);
}

}  // namespace pondero

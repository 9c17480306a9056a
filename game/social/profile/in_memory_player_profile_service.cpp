/*
 * Answers profile reads and updates from a member, or with a failure result while it is switched
 * off.
 */
#include "game/social/profile/in_memory_player_profile_service.h"

namespace pondero {
namespace {

constexpr const char* kUnavailable = "Profile service unavailable.";

}  // namespace

// Without a profile it starts from the empty one, so that a read still succeeds.
InMemoryPlayerProfileService::InMemoryPlayerProfileService(
    std::optional<PlayerProfileSnapshot> profile, bool isAvailable)
    : _profile(profile.value_or(PlayerProfileSnapshot::Empty())), _isAvailable(isAvailable) {}

Task<PlayerProfileOperationResult> InMemoryPlayerProfileService::GetProfileAsync(
    CancellationToken token) {
  // Checked first: a cancelled call throws even when the service is switched off.
  token.ThrowIfCancelled();
  if (!_isAvailable) co_return PlayerProfileOperationResult::Failure(kUnavailable);
  co_return PlayerProfileOperationResult::Success(_profile, PlayerProfileOperationSource::Memory);
}

Task<PlayerProfileOperationResult> InMemoryPlayerProfileService::UpdateProfileAsync(
    std::string displayName, int avatarIndex, CancellationToken token) {
  token.ThrowIfCancelled();
  // Comes before the write, so a refused update keeps the old profile and raises no event.
  if (!_isAvailable) co_return PlayerProfileOperationResult::Failure(kUnavailable);
  _profile = PlayerProfileSnapshot(displayName, avatarIndex);
  // The new profile is stored by now, so a handler that reads the service back gets it.
  ProfileUpdated(_profile);
  co_return PlayerProfileOperationResult::Success(_profile, PlayerProfileOperationSource::Memory);
}

}  // namespace pondero

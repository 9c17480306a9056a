/*
 * Decides whether a player may go on, by reading the profile and showing a popup where one is
 * needed. Both public calls end in RunAsync and differ in whether a complete profile skips the
 * editor. An unreadable profile gives the notice and a blocked result; otherwise the result
 * carries the profile that was read. What the player then does in the editor reaches the caller
 * through the callbacks, not through the result.
 */
#include "game/social/profile/player_profile_gate.h"

namespace pondero {

PlayerProfileFlowCoordinator::PlayerProfileFlowCoordinator(
    std::shared_ptr<IPlayerProfileService> profileService,
    std::shared_ptr<IPlayerProfileUiGateway> uiGateway)
    : _profileService(std::move(profileService)), _uiGateway(std::move(uiGateway)) {
  if (!_profileService) throw ArgumentError("profileService");
  if (!_uiGateway) throw ArgumentError("uiGateway");
}

Task<PlayerProfileGateResult> PlayerProfileFlowCoordinator::RequireCompletedProfileAsync(
    ProfileSavedCallback onProfileSavedAsync, bool closeAfterSave,
    ProfileClosedCallback onClosedWithoutSavingAsync, CancellationToken token) {
  return RunAsync(true, std::move(onProfileSavedAsync), closeAfterSave,
                  std::move(onClosedWithoutSavingAsync), std::move(token));
}

Task<PlayerProfileGateResult> PlayerProfileFlowCoordinator::ShowProfileEditorAsync(
    ProfileSavedCallback onProfileSavedAsync, bool closeAfterSave, CancellationToken token) {
  // Passes no closing callback, so this caller is not told when the editor closes without a save.
  return RunAsync(false, std::move(onProfileSavedAsync), closeAfterSave, {}, std::move(token));
}

Task<PlayerProfileGateResult> PlayerProfileFlowCoordinator::RunAsync(bool requiresCompleteOnly,
                                                                     ProfileSavedCallback onSaved,
                                                                     bool closeAfterSave,
                                                                     ProfileClosedCallback onClosed,
                                                                     CancellationToken token) {
  // Kept alive here: the caller may drop the coordinator while this runs.
  const auto service = _profileService;
  // From here on the coroutine must use only its locals and parameters: after the first co_await
  // the members may be gone.
  const auto gateway = _uiGateway;
  const PlayerProfileOperationResult read = co_await service->GetProfileAsync(token);
  if (!read.IsSuccess()) {
    // The blocked result follows once the notice is up, so the caller need not show one of its
    // own.
    co_await gateway->ShowUnavailableProfileAsync();
    co_return PlayerProfileGateResult::BlockedByUnavailableProfile();
  }
  // Refers into the local result, which lives as long as the coroutine does, so it stays valid
  // across the co_await below.
  const PlayerProfileSnapshot& profile = *read.Profile();
  // ShowProfileEditorAsync passes false here, which opens the editor for a complete profile too.
  if (requiresCompleteOnly && profile.IsComplete())
    co_return PlayerProfileGateResult::Ready(profile);
  // The editor gets the same service the profile was read from, so a save goes through it and its
  // cache.
  co_await gateway->ShowProfileEditorAsync(profile, service, std::move(onSaved), closeAfterSave,
                                           std::move(onClosed));
  // Carries the profile as it was before any editing; the saved one goes to onSaved.
  co_return PlayerProfileGateResult::EditorShown(profile);
}

}  // namespace pondero

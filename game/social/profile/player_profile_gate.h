#pragma once

#include <memory>
#include <optional>

#include "game/social/profile/player_profile_service.h"

namespace pondero {

using ProfileSavedCallback = AsyncFn<void(PlayerProfileSnapshot)>;
using ProfileClosedCallback = AsyncFn<void()>;

enum class PlayerProfileGateState : int32_t {
  Ready = 0,                        // the profile is complete: go on
  EditorShown = 1,                  // the editor is open, and the caller's callbacks take over
  BlockedByUnavailableProfile = 2,  // the profile could not be read; the notice is up
};

class PlayerProfileGateResult {
 public:
  PlayerProfileGateResult(PlayerProfileGateState state,
                          std::optional<PlayerProfileSnapshot> profile)
      : _state(state), _profile(std::move(profile)) {}
  static PlayerProfileGateResult Ready(PlayerProfileSnapshot profile) {
    return {PlayerProfileGateState::Ready, std::move(profile)};
  }
  static PlayerProfileGateResult EditorShown(PlayerProfileSnapshot profile) {
    return {PlayerProfileGateState::EditorShown, std::move(profile)};
  }
  static PlayerProfileGateResult BlockedByUnavailableProfile() {
    return {PlayerProfileGateState::BlockedByUnavailableProfile, std::nullopt};
  }

  PlayerProfileGateState State() const { return _state; }
  // Nothing when blocked.
  const std::optional<PlayerProfileSnapshot>& Profile() const { return _profile; }
  bool CanContinue() const { return _state == PlayerProfileGateState::Ready; }

 private:
  PlayerProfileGateState _state;
  std::optional<PlayerProfileSnapshot> _profile;
};

// Shows what the gate needs shown. Each task ends once its popup is up, not when it closes.
class IPlayerProfileUiGateway {
 public:
  virtual ~IPlayerProfileUiGateway() = default;
  virtual Task<> ShowUnavailableProfileAsync() = 0;
  virtual Task<> ShowProfileEditorAsync(std::optional<PlayerProfileSnapshot> profile,
                                        std::shared_ptr<IPlayerProfileService> profileService,
                                        ProfileSavedCallback onSavedAsync, bool closeAfterSave,
                                        ProfileClosedCallback onClosedWithoutSavingAsync) = 0;
};

// The editor popup, and the no-internet notice.
class PlayerProfileUiGateway final : public IPlayerProfileUiGateway {
 public:
  Task<> ShowUnavailableProfileAsync() override;
  Task<> ShowProfileEditorAsync(std::optional<PlayerProfileSnapshot> profile,
                                std::shared_ptr<IPlayerProfileService> profileService,
                                ProfileSavedCallback onSavedAsync, bool closeAfterSave,
                                ProfileClosedCallback onClosedWithoutSavingAsync) override;
};

// Lets a player into the competitive modes only with a complete profile. It never waits for the
// player: it reports as soon as the profile has been read and the editor or notice is up.
class PlayerProfileFlowCoordinator {
 public:
  PlayerProfileFlowCoordinator(std::shared_ptr<IPlayerProfileService> profileService,
                               std::shared_ptr<IPlayerProfileUiGateway> uiGateway);

  Task<PlayerProfileGateResult> RequireCompletedProfileAsync(
      ProfileSavedCallback onProfileSavedAsync = {}, bool closeAfterSave = true,
      ProfileClosedCallback onClosedWithoutSavingAsync = {}, CancellationToken token = {});
  // Opens the editor whatever the profile.
  Task<PlayerProfileGateResult> ShowProfileEditorAsync(
      ProfileSavedCallback onProfileSavedAsync = {}, bool closeAfterSave = true,
      CancellationToken token = {});

 private:
  Task<PlayerProfileGateResult> RunAsync(bool requiresCompleteOnly, ProfileSavedCallback onSaved,
                                         bool closeAfterSave, ProfileClosedCallback onClosed,
                                         CancellationToken token);

  std::shared_ptr<IPlayerProfileService> _profileService;
  std::shared_ptr<IPlayerProfileUiGateway> _uiGateway;
};

// The process-wide profile service, gateway and gate, each made on first use.
namespace PlayerProfileRuntime {
// A cached service over the backend's, with the device's copy.
std::shared_ptr<IPlayerProfileService> ProfileService();
// The service seen as either; null when it is not.
IPlayerProfileServiceReadiness* ProfileReadiness();
IPlayerProfileServiceChangeEvents* ProfileChangeEvents();
std::shared_ptr<IPlayerProfileUiGateway> UiGateway();
std::shared_ptr<PlayerProfileFlowCoordinator> FlowCoordinator();
// An empty slot is filled again on its next use.
void OverrideForTesting(std::shared_ptr<IPlayerProfileService> profileService,
                        std::shared_ptr<IPlayerProfileUiGateway> uiGateway = {},
                        std::shared_ptr<PlayerProfileFlowCoordinator> flowCoordinator = {});
void Reset();
}  // namespace PlayerProfileRuntime

}  // namespace pondero

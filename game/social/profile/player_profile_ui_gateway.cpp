/*
 * Opens the profile popups for callers that know only the gateway interface.
 */
#include "game/core/ui/ui_manager.h"
#include "game/screens/offline/no_internet_connection_popup.h"
#include "game/social/profile/player_profile_popup.h"

namespace pondero {

Task<> PlayerProfileUiGateway::ShowUnavailableProfileAsync() {
  return NoInternetConnectionPopup::InitializeAndShowAsync({}, {},
                                                           NoInternetPopupMode::Informational);
}

Task<> PlayerProfileUiGateway::ShowProfileEditorAsync(
    std::optional<PlayerProfileSnapshot> profile,
    std::shared_ptr<IPlayerProfileService> profileService, ProfileSavedCallback onSavedAsync,
    bool closeAfterSave, ProfileClosedCallback onClosedWithoutSavingAsync) {
  const Ref<PlayerProfilePopup> popup = co_await UIManager::GetUIAsync<PlayerProfilePopup>();
  // Without a popup the task just ends, and neither callback is called.
  if (!popup) co_return;
  popup->Initialize(std::move(profile), std::move(profileService), std::move(onSavedAsync),
                    closeAfterSave, std::move(onClosedWithoutSavingAsync));
  // Activated only after Initialize, so the popup does not appear with the name, avatar or
  // callbacks of an earlier showing.
  co_await popup->SetActivationStateAsync(true, false);
}

}  // namespace pondero

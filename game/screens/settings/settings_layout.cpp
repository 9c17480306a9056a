/*
 * Wires up the settings page. Creation fills in the version text and connects the buttons, while
 * the save-progress row is brought up to date whenever the page becomes visible. Its label is also
 * refreshed when the link state changes, so it keeps up while the page is open.
 */
#include "game/screens/settings/settings_layout.h"

#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/font_localizer.h"
#include "game/screens/other_games/other_games_layouts.h"
#include "game/screens/screen_seams.h"
#include "platform/device.h"

namespace pondero {

REGISTER_COMPONENT(SettingsLayout);

void SettingsLayout::OnCreate() {
  LayoutBase::OnCreate();
  languageSelector->Initialize();
  Localize(versionText, "settings.version", Seam<platform::IDevice>().AppVersion());
  On(languageButton->onClick, [this] {
    FirebaseConstants::SendSettingsEvent("language");
    languageSelector->SetActivationStateAsync(true);
  });
  On(ourOtherGamesButton->onClick,
     [] { OurOtherGamesLayout::InitializeAndNavigateAsync("settings"); });
  On(saveProgressButton->onClick, [] {
    FirebaseConstants::SendSettingsEvent("save_progress");
    Seam<ISocialSignIn>().ShowPopupAsync();
  });
  On(Seam<ISocialSignIn>().LinkStateChanged, [this] { RefreshSaveProgressLabel(); });
}

void SettingsLayout::OnVisibilityChanged(bool isVisible) {
  if (!isVisible) return;
  // Asked at every showing and not once at creation, since the answer may differ between visits.
  saveProgressButton->SetActive(Seam<ISocialSignIn>().IsAvailable());
  RefreshSaveProgressLabel();
}

void SettingsLayout::RefreshSaveProgressLabel() {
  // An empty provider name means no account is linked, and the label offers to save progress. With
  // a name it offers to switch accounts.
  const bool isLinked = !Seam<ISocialSignIn>().LinkedProvider().empty();
  Localize(saveProgressText, isLinked ? switchAccountString : saveProgressString);
}

}  // namespace pondero

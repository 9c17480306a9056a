/*
 * Shows the player's id with a copy button and opens the way to deletion. Each showing reads a new
 * PrivacyRightsState from the current service and draws it with Bind. The copy button's look is
 * drawn apart, in BindCopyButton, because a timer also has to change it back.
 */
#include "game/screens/privacy/privacy_rights_popup.h"

#include "engine/text/markup.h"
#include "game/core/helpers/firebase_constants.h"
#include "game/core/localization/font_localizer.h"
#include "game/screens/privacy/delete_account_popups.h"
#include "game/screens/show_screen.h"

namespace pondero {

REGISTER_COMPONENT(PrivacyRightsPopup);
REGISTER_COMPONENT(PrivacyRightsButton);

Task<> PrivacyRightsPopup::InitializeAndShowAsync() { return ShowPopupAsync<PrivacyRightsPopup>(); }

void PrivacyRightsPopup::OnCreate() {
  PopupBase::OnCreate();
  // Kept before a copy can replace it with copiedSprite, since BindCopyButton needs it to restore
  // the button.
  _copySprite = copyButton->TargetImage()->image;
  On(deleteAccountRow->onClick, [this] { OpenDeleteAccountAsync(); });
  On(copyButton->onClick, [this] { OnCopyClicked(); });
}

void PrivacyRightsPopup::OnVisibilityChanged(bool isVisible) {
  if (isVisible) Bind(PrivacyRightsState::From(PrivacyRightsServices::Current()));
}

void PrivacyRightsPopup::Bind(const PrivacyRightsState& state) {
  deleteAccountRow->SetActive(state.ShowDeleteRow);
  // The id is escaped so that markup characters in it show as plain text.
  ShowTranslation(playerIdValue,
                  state.PlayerId ? EscapeMarkup(*state.PlayerId) : placeholderString.Get());
  playerIdValue->color = copyLabel->color = state.CanCopy() ? idColor : placeholderColor;
  copyButton->interactable = state.CanCopy();
  // If the popup is shown again while the timer still runs, the copied look stays until the timer
  // ends.
  BindCopyButton(_copyFeedback.IsActive());
}

void PrivacyRightsPopup::BindCopyButton(bool isCopied) {
  copyButton->TargetImage()->image = isCopied ? copiedSprite : _copySprite;
  Localize(copyLabel, isCopied ? copiedString : copyString);
}

void PrivacyRightsPopup::OnCopyClicked() {
  PrivacyRightsServices::Current().CopyUserId();
  // The old timer must go first. With presses at 0 and 1 second, it would end the copied look at
  // 1.5 seconds instead of 2.5.
  _copyFeedback.Kill();
  _copyFeedback = DelayedCall(kCopiedSeconds, [this] { BindCopyButton(false); }).SetUnscaled();
  BindCopyButton(true);
}

Task<> PrivacyRightsPopup::OpenDeleteAccountAsync() {
  if (ForegroundDisabler()->IsEnabled()) co_return;
  co_await SetActivationStateAsync(false);
  co_await ShowPopupAsync<DeleteAccountPopup>();
}

void PrivacyRightsButton::OnClick() {
  ButtonBase::OnClick();
  FirebaseConstants::SendSettingsEvent("privacy_rights");
  PrivacyRightsPopup::InitializeAndShowAsync();
}

}  // namespace pondero

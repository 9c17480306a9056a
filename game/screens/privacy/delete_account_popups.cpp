/*
 * Leads the player from the first deletion question through the confirmation to the completed
 * popup, whose button restarts the app. A step that goes forward hides through HideForwardAsync
 * and then shows the next popup, while any other hide brings back PrivacyRightsPopup. The
 * confirmation draws its controls in Bind from the status of its request, so Bind has to follow
 * each change of that status.
 */
#include "game/screens/privacy/delete_account_popups.h"

#include "engine/base/scope_exit.h"
#include "game/core/localization/font_localizer.h"
#include "game/screens/privacy/privacy_rights_popup.h"
#include "game/screens/show_screen.h"

namespace pondero {

using Status = DeleteAccountRequest::Status;

REGISTER_COMPONENT(DeleteAccountPopup);
REGISTER_COMPONENT(DeleteAccountConfirmPopup);
REGISTER_COMPONENT(DeleteAccountCompletedPopup);

void DeleteAccountStep::OnCreate() {
  PopupBase::OnCreate();
  On(backgroundCloseButton->onClick, [this] { GoBack(); });
  On(closeButton->onClick, [this] { GoBack(); });
}

void DeleteAccountStep::GoBack() {
  // The back signal does not pass through a button, so the button's state is checked here. Bind
  // switches closeButton off while a deletion runs, and that blocks this way out too.
  if (closeButton->interactable && !IsTransitioning()) SetActivationStateAsync(false);
}

Task<> DeleteAccountStep::HideForwardAsync() {
  // OnVisibilityChanged reads this flag to tell a forward hide from a retreat, so it has to be set
  // before the hide starts and last until it ends. The reset also runs if the hide throws;
  // otherwise a later retreat would not lead back to the privacy popup.
  _hidingForward = true;
  const ScopeExit reset([this] { _hidingForward = false; });
  co_await SetActivationStateAsync(false);
}

void DeleteAccountStep::OnVisibilityChanged(bool isVisible) {
  if (!isVisible && !_hidingForward) PrivacyRightsPopup::InitializeAndShowAsync();
}

void DeleteAccountPopup::OnCreate() {
  DeleteAccountStep::OnCreate();
  On(continueButton->onClick, [this] { ContinueAsync(); });
  On(keepButton->onClick, [this] { GoBack(); });
}

Task<> DeleteAccountPopup::ContinueAsync() {
  if (IsTransitioning()) co_return;
  co_await HideForwardAsync();
  co_await ShowPopupAsync<DeleteAccountConfirmPopup>();
}

void DeleteAccountConfirmPopup::OnCreate() {
  DeleteAccountStep::OnCreate();
  On(yesButton->onClick, [this] { DeleteAsync(); });
  On(noButton->onClick, [this] { GoBack(); });
}

void DeleteAccountConfirmPopup::OnVisibilityChanged(bool isVisible) {
  DeleteAccountStep::OnVisibilityChanged(isVisible);
  if (!isVisible) return;
  // A new request clears the error of an earlier attempt. One that is still deleting is kept, so
  // that the popup goes on showing it and cannot start a second beside it.
  if (_request->Current() != Status::Deleting) _request = std::make_shared<DeleteAccountRequest>();
  Bind();
}

void DeleteAccountConfirmPopup::Bind() {
  const bool isInteractable = _request->ButtonsInteractable();
  for (const Ref<Button>& button : {yesButton, noButton, closeButton, backgroundCloseButton})
    button->interactable = isInteractable;
  yesLabel->color = noLabel->color = isInteractable ? labelColor : disabledLabelColor;
  Localize(yesLabel, _request->Current() == Status::Deleting ? deletingString : yesString);
  errorText->SetActive(_request->ShowError());
}

Task<> DeleteAccountConfirmPopup::DeleteAsync() {
  if (!_request->ButtonsInteractable() || IsTransitioning()) co_return;
  // The task is held rather than awaited at once, because the status is already Deleting when
  // SubmitAsync returns. Bind can then lock the buttons and change the label before the wait
  // begins.
  const Task<Status> deletion = _request->SubmitAsync();
  Bind();
  if (co_await deletion == Status::Done) {
    co_await OpenCompletedAsync();
  } else if (IsAlive()) {
    // After a failure this unlocks the buttons and shows the error, so the player can try again.
    // The popup may have gone during the wait, hence the check that it is alive.
    Bind();
  }
}

Task<> DeleteAccountConfirmPopup::OpenCompletedAsync() {
  try {
    co_await HideForwardAsync();
    co_await ShowPopupAsync<DeleteAccountCompletedPopup>();
  } catch (const std::exception& error) {
    // The game must not go on as a player who no longer exists.
    Log::Exception(error);
    PrivacyRightsServices::Current().RestartApp();
  }
}

void DeleteAccountCompletedPopup::OnCreate() {
  PopupBase::OnCreate();
  On(actionButton->onClick, [this] {
    // Only the first press restarts; the flag is never cleared.
    if (!std::exchange(_restarting, true)) PrivacyRightsServices::Current().RestartApp();
  });
}

void DeleteAccountCompletedPopup::OnVisibilityChanged(bool isVisible) {
  if (isVisible) ApplyVariant({});
}

void DeleteAccountCompletedPopup::ApplyVariant(CompletedVariant variant) {
  Localize(bodyText, variant.IsIos ? doneBodyIosString : doneBodyString);
  Localize(actionLabel, variant.IsIos ? closeGameString : startNewString);
  infoBox->SetActive(variant.IsIos);
}

}  // namespace pondero

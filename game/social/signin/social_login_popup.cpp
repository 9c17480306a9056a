/*
 * Shows the sign-in card and keeps it in step with SocialLoginService. Showing it picks the texts,
 * the enabled provider buttons and the panel height, then reads the busy and linked state; hiding
 * or destroying it clears the shared open flag and releases whoever awaits its dismissal. A
 * provider button starts SocialLoginSignIn, whose callback refreshes the card. The bridge methods
 * at the end reopen the popup after a restore has reloaded the game.
 */
#include "game/social/signin/social_login_popup.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/ui/layout/stack.h"
#include "game/core/localization/font_localizer.h"
#include "game/core/ui/ui_manager.h"
#include "game/screens/home/home_layout.h"
#include "game/screens/popups/notices.h"
#include "game/social/signin/bridge_guard.h"
#include "game/social/signin/social_login_configs.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/sync/progress_sync_service.h"

namespace pondero {
namespace {

// Kept in Global rather than in the popup, so that IsOpen can answer without an instance.
struct OpenState {
  bool isOpen = false;
};

// A missing label or an empty string leaves the label's present text alone.
void SetLabel(const OptionalRef<Label>& label, const LocalizedString& text) {
  if (label && !text.IsEmpty()) Localize(label->GetObject(), text);
}

// As the provider writes its name; none for a provider that is not linked or not known.
std::string ProviderName(std::string_view linked) {
  if (linked == "GOOGLE") return "Google";
  if (linked == "APPLE") return "Apple";
  if (linked == "FACEBOOK") return "Facebook";
  return {};
}

}  // namespace

REGISTER_COMPONENT(SocialLoginPopup);

void SocialLoginPopupBase::OnCreate() {
  PopupBase::OnCreate();
  OnPopupInitialized();
}

void SocialLoginPopupBase::OnVisibilityChanged(bool isVisible) {
  // An exception from either hook is logged and stops here, so it does not reach the code that
  // changed the visibility.
  try {
    isVisible ? OnPopupShown() : OnPopupHidden();
  } catch (const std::exception& error) {
    Log::Exception(error);
  }
}

bool SocialLoginPopup::IsAvailable() { return SocialLoginAvailability::IsAvailable(); }
bool SocialLoginPopup::IsOpen() { return Global<OpenState>().isOpen; }
void SocialLoginPopup::ResetOpenState() { Global<OpenState>().isOpen = false; }

void SocialLoginPopup::OnPopupInitialized() {
  if (panelRect && buttonsRect) {
    // The full heights are read once, before ResizeFor first changes them. It subtracts from
    // these, so repeated showings do not shrink the card further.
    _panelBaseHeight = panelRect->Height();
    _buttonsBaseHeight = buttonsRect->Height();
    const Ref<Column> column = buttonsRect->GetObject()->Get<Column>();
    // One row is a button and the gap after it: a height of 120 with a spacing of 16 gives 136.
    _providerRowHeight = (googleButton ? Rect::Of(googleButton->GetObject())->Height() : 0) +
                         (column ? column->spacing.y : 0);
  }
  if (googleButton) On(googleButton->onClick, [this] { SignIn(SocialProvider::GOOGLE); });
  if (appleButton) On(appleButton->onClick, [this] { SignIn(SocialProvider::APPLE); });
  if (facebookButton) On(facebookButton->onClick, [this] { SignIn(SocialProvider::FACEBOOK); });
  if (closeButton) On(closeButton->onClick, [this] { CloseAsync(); });
}

void SocialLoginPopup::OnPopupShown() {
  Global<OpenState>().isOpen = true;
  SetLabel(titleText, _reminderMode ? reminderTitleString : titleString);
  SetLabel(subtitleText, _reminderMode ? reminderSubtitleString : subtitleString);
  const SocialLoginConfig config = SocialLoginConfigs::ConfigOrOff();
  if (googleButton) googleButton->GetObject()->SetActive(config.GoogleEnabled);
  // Apple stays hidden whatever the config says, since its sign-in here only reports failure; the
  // count for ResizeFor leaves it out too.
  if (appleButton) appleButton->GetObject()->SetActive(false);
  if (facebookButton) facebookButton->GetObject()->SetActive(config.FacebookEnabled);
  ResizeFor((config.GoogleEnabled ? 1 : 0) + (config.FacebookEnabled ? 1 : 0));
  // A sign-in begun earlier may still be running, in which case the card opens locked.
  SetBusy(SocialLoginService::IsBusy());
  ApplyLinkedState();
}

// With fewer providers the card is shorter, by two rows at most.
void SocialLoginPopup::ResizeFor(int shownButtons) {
  if (!panelRect || !buttonsRect) return;
  // Two shown buttons take off 3 - 2 = 1 row, one takes off 2, and none would take off 3 but is
  // held at 2.
  const float shrink =
      _providerRowHeight * static_cast<float>(std::clamp(ProviderButtonCount - shownButtons, 0, 2));
  panelRect->SetSize(Axis::Vertical, _panelBaseHeight - shrink);
  buttonsRect->SetSize(Axis::Vertical, _buttonsBaseHeight - shrink);
}

// The close button is locked as well, so the player cannot close the card with it while a sign-in
// runs.
void SocialLoginPopup::SetBusy(bool isBusy) {
  if (loadingOverlay) loadingOverlay->SetActive(isBusy);
  for (const OptionalRef<Button>& button : {googleButton, appleButton, facebookButton, closeButton})
    if (button) button->interactable = !isBusy;
}

void SocialLoginPopup::ApplyLinkedState() {
  const std::string linked = SocialLoginService::LinkedProvider();
  const auto label = [&](const OptionalRef<Label>& text, const char* provider,
                         const LocalizedString& signIn) {
    SetLabel(text, linked == provider ? switchAccountString : signIn);
  };
  label(googleLabel, "GOOGLE", googleLabelString);
  label(appleLabel, "APPLE", appleLabelString);
  label(facebookLabel, "FACEBOOK", facebookLabelString);
  // An unknown provider gives an empty name, which hides the note just as no link does.
  const std::string name = ProviderName(linked);
  if (linkedNote) linkedNote->SetActive(!name.empty());
  if (linkedText && !name.empty() && !linkedString.IsEmpty())
    Localize(linkedText->GetObject(), linkedString, name);
}

void SocialLoginPopup::SignIn(SocialProvider provider) {
  // Must come before the call below, whose callback may run before it returns; set afterwards, the
  // overlay would stay up.
  SetBusy(true);
  const Ref<SocialLoginPopup> self = this;
  SocialLoginSignIn::SignIn(provider, [self](bool success, const std::string&) {
    // The answer can come long after the tap, when the popup may be gone.
    if (!self) return;
    // Asks the service instead of assuming false: a tap refused because another sign-in runs
    // leaves the card locked.
    self->SetBusy(SocialLoginService::IsBusy());
    if (!success) return;
    self->ApplyLinkedState();
    if (self->linkedNote) self->PunchScale(self->linkedNote, 0.12f, 0.4f).SetUnscaled();
  });
}

void SocialLoginPopup::OnPopupHidden() {
  // Reminder texts last for one showing; the next plain Show gets the ordinary ones.
  _reminderMode = false;
  Global<OpenState>().isOpen = false;
  ReleaseDismissWaiter();
}

// Repeats the clean-up for a popup destroyed while still open; after a normal hide it changes
// nothing.
void SocialLoginPopup::OnPopupDestroyed() {
  Global<OpenState>().isOpen = false;
  ReleaseDismissWaiter();
}

void SocialLoginPopup::ReleaseDismissWaiter() {
  // The field is emptied before the result is set, so a second release finds nothing and a waiter
  // that waits again gets a new source.
  if (auto waiter = std::exchange(_dismissTcs, std::nullopt)) waiter->TrySetResult(true);
}

void SocialLoginPopup::Show() {
  if (IsAvailable()) OpenAsync();
}

Task<> SocialLoginPopup::ShowAsReminderAsync() {
  // Set before opening, because OnPopupShown reads it to choose the texts. Unlike Show, this does
  // not check IsAvailable.
  _reminderMode = true;
  co_await OpenAsync();
}

Task<> SocialLoginPopup::WaitUntilDismissedAsync() {
  // A popup that is not on screen has no dismissal to come, so waiting would never end.
  if (!IsAlive() || !IsVisible()) co_return;
  if (!_dismissTcs) _dismissTcs.emplace();
  co_await _dismissTcs->GetTask();
}

Task<> SocialLoginPopup::ReopenLoginPanelAsync() {
  try {
    // Real time, so the limit does not depend on the game's time scale.
    const double start = Time::Real();
    const auto homeIsUp = [] {
      return static_cast<bool>(UIManager::ActiveLayout().As<HomeLayout>());
    };
    while (!homeIsUp() && Time::Real() - start < SocialLoginGameBridge::ReopenWaitTimeoutSeconds)
      co_await NextFrame();
    if (!homeIsUp()) {
      SocialLoginLog::Warning(
          "[ProgressSync] Home layout did not come up in time; reopening the sign-in popup "
          "anyway.");
    }
    const Ref<SocialLoginPopup> popup = co_await UIManager::GetUIAsync<SocialLoginPopup>();
    // Checked again here, as availability may have changed during the wait.
    if (popup && SocialLoginAvailability::IsAvailable()) co_await popup->OpenAsync();
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(fmt::format(
        "[ProgressSync] Could not reopen the sign-in popup after restore: {}", error.what()));
  }
}

bool SocialLoginGameBridge::IsLoginPanelOpen() { return SocialLoginPopup::IsOpen(); }

void SocialLoginGameBridge::ReopenLoginPanel() {
  Global<OpenState>();  // the reopening outlives the scene that asked for it
  PersistentScene()->Run([]() -> Task<> { co_await SocialLoginPopup::ReopenLoginPanelAsync(); });
}

void SocialLoginGameBridge::TellCloudSaveUnusable() { CloudSaveUnusablePopup::Owe(); }

void ProgressSyncService::OnSceneLoadedReopenPanel() {
  // Reads and clears the flag in one step, so that one restore reopens the popup once and not at
  // every later scene load.
  if (!std::exchange(SocialLoginService::ReopenPanelAfterRestore(), false)) return;
  BridgeGuard::Run("ReopenLoginPanel", [] { SocialLoginGameBridge::ReopenLoginPanel(); });
}

}  // namespace pondero

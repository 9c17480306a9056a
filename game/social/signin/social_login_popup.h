#pragma once

#include "engine/async/task_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/social/signin/social_login_sign_in.h"

namespace pondero {

// A popup of the sign-in module: hooks for its creation, showing, hiding and end.
class SocialLoginPopupBase : public PopupBase {
 public:
  void OnCreate() override;
  void OnDestroy() override { OnPopupDestroyed(); }
  Task<> OpenAsync() { return SetActivationStateAsync(true); }
  Task<> CloseAsync() { return SetActivationStateAsync(false); }

 protected:
  virtual void OnPopupInitialized() {}
  virtual void OnPopupShown() {}
  virtual void OnPopupHidden() {}
  virtual void OnPopupDestroyed() {}

 private:
  void OnVisibilityChanged(bool isVisible) final;
};

// The sign-in card: a button a provider, each labelled "switch account" once it is the linked
// one, a note that says which one is linked, and a busy overlay while a sign-in runs. Its file
// is content/social/sign_in.yaml.
class SocialLoginPopup final : public SocialLoginPopupBase {
 public:
  static constexpr int ProviderButtonCount = 3;

  OptionalRef<Button> googleButton, appleButton, facebookButton, closeButton;
  OptionalRef<Object> loadingOverlay;
  OptionalRef<Rect> panelRect, buttonsRect;
  OptionalRef<Label> titleText, subtitleText, googleLabel, appleLabel, facebookLabel;
  LocalizedString titleString, subtitleString, reminderTitleString, reminderSubtitleString,
      googleLabelString, appleLabelString, facebookLabelString, switchAccountString;
  // Shown while an account is linked, with the provider's name: the word that a sign-in worked.
  OptionalRef<Object> linkedNote;
  OptionalRef<Label> linkedText;
  LocalizedString linkedString;
  FIELDS(SocialLoginPopupBase, googleButton, appleButton, facebookButton, closeButton,
         loadingOverlay, panelRect, buttonsRect, titleText, subtitleText, googleLabel, appleLabel,
         facebookLabel, titleString, subtitleString, reminderTitleString, reminderSubtitleString,
         googleLabelString, appleLabelString, facebookLabelString, switchAccountString, linkedNote,
         linkedText, linkedString)

  static bool IsAvailable();
  static bool IsOpen();
  static void ResetOpenState();

  void Show();
  Task<> ShowAsReminderAsync();
  void SetReminderMode(bool isReminder) { _reminderMode = isReminder; }
  Task<> WaitUntilDismissedAsync();
  void SignIn(SocialProvider provider);

  // Opens it again after a restore reloaded the game, once the home screen is up.
  static Task<> ReopenLoginPanelAsync();

 protected:
  void OnPopupInitialized() override;
  void OnPopupShown() override;
  void OnPopupHidden() override;
  void OnPopupDestroyed() override;

 private:
  void ResizeFor(int shownButtons);
  void SetBusy(bool isBusy);
  void ApplyLinkedState();
  void ReleaseDismissWaiter();

  bool _reminderMode = false;
  std::optional<TaskSource<bool>> _dismissTcs;
  float _panelBaseHeight = 0, _buttonsBaseHeight = 0, _providerRowHeight = 0;
};

}  // namespace pondero

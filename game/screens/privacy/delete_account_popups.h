#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/screens/privacy/privacy_rights_service.h"

namespace pondero {

// A question on the way to deletion. Every way out but forwards leads back to the privacy popup.
class DeleteAccountStep : public PopupBase {
 public:
  Ref<Button> backgroundCloseButton, closeButton;
  FIELDS(PopupBase, backgroundCloseButton, closeButton)

  void OnBackButtonSignalReceived() override { GoBack(); }
  void OnCreate() override;

 protected:
  void OnVisibilityChanged(bool isVisible) override;
  bool IsTransitioning() const { return ForegroundDisabler()->IsEnabled(); }
  void GoBack();
  Task<> HideForwardAsync();

 private:
  bool _hidingForward = false;
};

// Says what would be lost.
class DeleteAccountPopup final : public DeleteAccountStep {
 public:
  Ref<Button> continueButton, keepButton;
  FIELDS(DeleteAccountStep, continueButton, keepButton)

  void OnCreate() override;

 private:
  Task<> ContinueAsync();
};

// The last question. It cannot be left while the deletion runs.
class DeleteAccountConfirmPopup final : public DeleteAccountStep {
 public:
  Ref<Button> yesButton, noButton;
  Ref<Label> yesLabel, noLabel, errorText;
  LocalizedString yesString, deletingString;
  Color labelColor{50 / 255.f, 50 / 255.f, 50 / 255.f};
  Color disabledLabelColor{150 / 255.f, 150 / 255.f, 150 / 255.f};
  FIELDS(DeleteAccountStep, yesButton, noButton, yesLabel, noLabel, errorText, yesString,
         deletingString, labelColor, disabledLabelColor)

  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Bind();
  Task<> DeleteAsync();
  Task<> OpenCompletedAsync();

  std::shared_ptr<DeleteAccountRequest> _request = std::make_shared<DeleteAccountRequest>();
};

// Where an app may not restart itself, the player is told to open it again.
struct CompletedVariant {
  static constexpr bool IsIosBuild = false;
  bool IsIos = IsIosBuild;
};

// The account has gone. The only way on is a restart.
class DeleteAccountCompletedPopup final : public PopupBase {
 public:
  Ref<Object> infoBox;
  Ref<Label> bodyText, actionLabel;
  Ref<Button> actionButton;
  LocalizedString doneBodyString, doneBodyIosString, startNewString, closeGameString;
  FIELDS(PopupBase, infoBox, bodyText, actionLabel, actionButton, doneBodyString, doneBodyIosString,
         startNewString, closeGameString)

  void ApplyVariant(CompletedVariant variant);

  void OnBackButtonSignalReceived() override {}
  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;

  bool _restarting = false;
};

}  // namespace pondero

#pragma once

#include <optional>

#include "engine/async/task_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Tells the player, once, of the bonus that the economy's migration has paid.
class EconomyUpdateNoticePopup final : public PopupBase {
 public:
  Ref<Button> continueButton;
  Ref<Label> amountText, bonusText;
  LocalizedString bonusLocalizedText;
  FIELDS(PopupBase, continueButton, amountText, bonusText, bonusLocalizedText)

  // True once the notice has been shown and dismissed.
  static Task<bool> TryShow();

  void Init(int bonusAmount);
  Task<> WaitUntilDismissedAsync() { return _completion ? _completion->GetTask() : Task<>(); }

  void OnBackButtonSignalReceived() override {}
  void OnCreate() override;

 private:
  void ApplyBonusAmount(int bonusAmount);
  Task<> ContinueAsync();

  std::optional<TaskSource<>> _completion;
};

// Explains the tokens, at the first mistake that costs one.
class FailSystemInfoPopup final : public PopupBase {
 public:
  static constexpr std::string_view FAIL_SYSTEM_INFO_POPUP_SHOWN_KEY =
      "tarvo.pondero.failSystemInfoPopupShown";

  Ref<Button> closeButton;
  FIELDS(PopupBase, closeButton)

  static Task<> TryShow();

  void OnBackButtonSignalReceived() override {}
  void OnCreate() override;
};

// Tells the player, once a run, that progress is not being saved, and in which folder; the log
// says why.
class SaveFailedPopup final : public PopupBase {
 public:
  Ref<Button> closeButton;
  Ref<Object> folderText;
  FIELDS(PopupBase, closeButton, folderText)

  // From the boot on, the first failed flush of the settings opens it.
  static void WatchSettings();

  void OnCreate() override;
};

// Thanks the player for a purchase that took the ads away, and says that it has.
class AdsRemovedPopup final : public PopupBase {
 public:
  Ref<Button> closeButton;
  FIELDS(PopupBase, closeButton)

  // From the boot on, each such purchase opens it.
  static void WatchPurchases();

  void OnCreate() override;
};

// Tells the player, once, that the cloud save could not be used on this device: its copy is kept
// aside on the device and this device's progress is saved in its place.
class CloudSaveUnusablePopup final : public PopupBase {
 public:
  static constexpr const char* OwedKey = "social_login_cloud_unusable_notice";

  Ref<Button> closeButton;
  FIELDS(PopupBase, closeButton)

  // Marks the notice owed, and shows it as soon as there are screens.
  static void Owe();
  // Shows an owed notice once there are screens; called at the start too, for one owed at a kill.
  static Task<> TellIfOwedAsync();

  void OnCreate() override;
};

// Says why something is still locked.
class UnlockWarningPopup final : public PopupBase {
 public:
  LocalizedString descriptionLocalizedString;
  Ref<Label> descriptionText;
  FIELDS(PopupBase, descriptionLocalizedString, descriptionText)

  // With the level that has to be completed.
  static Task<> InitializeAndShowAsync(int unlockLevelNo);
  static Task<> InitializeAndShowAsync(std::string popupDescription, std::function<void()> onHide);

 private:
  void OnVisibilityChanged(bool isVisible) override;

  std::function<void()> _onHide;
};

}  // namespace pondero

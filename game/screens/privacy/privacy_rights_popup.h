/*
 * Declares the popup for the player's id and account deletion, along with the button that opens
 * it.
 */
#pragma once

#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/buttons.h"
#include "game/core/ui/popup_base.h"
#include "game/screens/privacy/privacy_rights_service.h"

namespace pondero {

// The player's id, the policy and the terms, and the way to delete the account.
class PrivacyRightsPopup final : public PopupBase {
 public:
  // Counted in unscaled time, so a change of the game's time scale does not stretch it.
  static constexpr float kCopiedSeconds = 1.5f;

  Ref<Button> deleteAccountRow, copyButton;
  Ref<Label> playerIdValue, copyLabel;
  LocalizedString placeholderString, copyString, copiedString;
  Color idColor{50 / 255.f, 50 / 255.f, 50 / 255.f};
  Color placeholderColor{150 / 255.f, 150 / 255.f, 150 / 255.f};
  Picture copiedSprite;
  FIELDS(PopupBase, deleteAccountRow, copyButton, playerIdValue, copyLabel, placeholderString,
         copyString, copiedString, idColor, placeholderColor, copiedSprite)

  static Task<> InitializeAndShowAsync();

  void OnCreate() override;

 private:
  void OnVisibilityChanged(bool isVisible) override;
  void Bind(const PrivacyRightsState& state);
  void BindCopyButton(bool isCopied);
  void OnCopyClicked();
  Task<> OpenDeleteAccountAsync();

  // Read from copyButton in OnCreate, which is why it is not among the FIELDS.
  Picture _copySprite;
  // Active while the copied look lasts; another copy kills it and starts a new one.
  Tween _copyFeedback;
};

// Runs the base click first, then sends the settings event and opens the popup.
class PrivacyRightsButton final : public ButtonBase {
  void OnClick() override;
};

}  // namespace pondero

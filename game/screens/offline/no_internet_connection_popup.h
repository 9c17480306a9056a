#pragma once

#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/screens/offline/busy_button.h"

namespace pondero {

enum class NoInternetPopupMode { Informational = 0, Blocking = 1 };

// Says that the network is missing. When blocking, it cannot be dismissed. There is one popup, so
// the last call decides its mode, its texts and its action.
class NoInternetConnectionPopup final : public PopupBase {
 public:
  Ref<BusyButton> gotItButton;
  Ref<Label> descriptionText, buttonText;
  LocalizedString defaultDescription, defaultButtonLabel, blockingButtonLabel;
  FIELDS(PopupBase, gotItButton, descriptionText, buttonText, defaultDescription,
         defaultButtonLabel, blockingButtonLabel)

  // An empty description is the default one.
  static Task<> InitializeAndShowAsync(
      std::string description = {}, std::function<void()> onButtonClick = {},
      NoInternetPopupMode mode = NoInternetPopupMode::Informational);
  static Task<> HideAsync();
  static Ref<NoInternetConnectionPopup> ShownInstance();
  static bool IsBlockingPopupOnScreen();

  NoInternetPopupMode Mode() const { return _mode; }
  void SetBusy(bool isBusy) { gotItButton->SetBusy(isBusy); }

  void OnBackButtonSignalReceived() override;
  void OnCreate() override;
  void OnDisable() override;

 private:
  void OnButtonClicked();

  std::function<void()> _onButtonClick;
  NoInternetPopupMode _mode = NoInternetPopupMode::Informational;
};

}  // namespace pondero

#pragma once

#include "engine/ui/label.h"
#include "game/core/localization/localized_string.h"
#include "game/core/ui/popup_base.h"
#include "game/screens/offline/busy_button.h"

namespace pondero {

enum class NoInternetPopupMode { Informational = 0, Blocking = 1 };

// Says that the network is missing, or, with a title of its own, that something else could not be
// had. When blocking, it cannot be dismissed. There is one popup, so the last call decides its
// mode, its texts and its action.
class NoInternetConnectionPopup final : public PopupBase {
 public:
  Ref<BusyButton> gotItButton;
  Ref<Label> titleText, descriptionText, buttonText;
  LocalizedString defaultTitle, defaultDescription, defaultButtonLabel, blockingButtonLabel;
  FIELDS(PopupBase, gotItButton, titleText, descriptionText, buttonText, defaultTitle,
         defaultDescription, defaultButtonLabel, blockingButtonLabel)

  // An empty description or title is the default one.
  static Task<> InitializeAndShowAsync(
      std::string description = {}, std::function<void()> onButtonClick = {},
      NoInternetPopupMode mode = NoInternetPopupMode::Informational, LocalizedString title = {});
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

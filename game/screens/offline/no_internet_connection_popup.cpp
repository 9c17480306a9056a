/*
 * Fills and shows the single no-internet popup and keeps a global reference to it while it counts
 * as shown. The activation callback sets the reference, and HideAsync or OnDisable clears it; the
 * question whether a blocking popup is on screen is answered from it. A press runs the caller's
 * action, after which an informational popup hides itself and a blocking one stays up.
 */
#include "game/screens/offline/no_internet_connection_popup.h"

#include "game/core/localization/font_localizer.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {
namespace {

Ref<NoInternetConnectionPopup>& Shown() { return Global<Ref<NoInternetConnectionPopup>>(); }

}  // namespace

REGISTER_COMPONENT(NoInternetConnectionPopup);

Task<> NoInternetConnectionPopup::InitializeAndShowAsync(std::string description,
                                                         std::function<void()> onButtonClick,
                                                         NoInternetPopupMode mode,
                                                         LocalizedString title) {
  const auto popup = co_await UIManager::GetUIAsync<NoInternetConnectionPopup>();
  popup->_onButtonClick = std::move(onButtonClick);
  popup->_mode = mode;
  Localize(popup->titleText, title.IsEmpty() ? popup->defaultTitle : title);
  ShowTranslation(popup->descriptionText,
                  description.empty() ? popup->defaultDescription.Get() : description);
  Localize(popup->buttonText, mode == NoInternetPopupMode::Blocking ? popup->blockingButtonLabel
                                                                    : popup->defaultButtonLabel);
  popup->gotItButton->Clear();
  // Recorded as it appears: a hide that is still playing out would clear an earlier record.
  co_await popup->SetActivationStateAsync(true, false, [popup](bool) { Shown() = popup; });
}

Task<> NoInternetConnectionPopup::HideAsync() {
  // Taking the reference out first makes the popup count as hidden before its hide has played out;
  // a second call then finds null and returns an empty task.
  const Ref<NoInternetConnectionPopup> popup = std::exchange(Shown(), {});
  return popup ? popup->SetActivationStateAsync(false) : Task<>();
}

Ref<NoInternetConnectionPopup> NoInternetConnectionPopup::ShownInstance() { return Shown(); }

bool NoInternetConnectionPopup::IsBlockingPopupOnScreen() {
  return Shown() && Shown()->Mode() == NoInternetPopupMode::Blocking;
}

void NoInternetConnectionPopup::OnCreate() {
  PopupBase::OnCreate();
  On(gotItButton->Get<Button>()->onClick, [this] { OnButtonClicked(); });
}

void NoInternetConnectionPopup::OnDisable() {
  // Only the recorded instance may clear the record.
  if (Shown() == this) Shown() = {};
}

void NoInternetConnectionPopup::OnButtonClicked() {
  // A copy, as the action may show the popup anew.
  if (const auto action = _onButtonClick) action();
  if (_mode != NoInternetPopupMode::Blocking) HideAsync();
}

void NoInternetConnectionPopup::OnBackButtonSignalReceived() {
  // The record is already empty while a hide plays out, so a back press in that time does not run
  // the action a second time.
  if (_mode != NoInternetPopupMode::Blocking && Shown()) OnButtonClicked();
}

}  // namespace pondero

/*
 * Offers two ways to put the gate's blocking popup on screen. One records the wanted visibility
 * and lets a single asynchronous loop show or hide the shared popup until both agree. The other
 * switches a scene object directly and can stop the game's time while it is up.
 */
#include "game/screens/offline/presenters.h"

#include "engine/base/scope_exit.h"
#include "engine/base/time.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/screens/offline/no_internet_connection_popup.h"

namespace pondero {

REGISTER_COMPONENT(TemplateInternetCheckPopup);

bool NoInternetPopupPresenter::IsShowing() const {
  return NoInternetConnectionPopup::IsBlockingPopupOnScreen();
}

void NoInternetPopupPresenter::ShowBlocking(std::function<void()> onRefreshRequested) {
  _onRefreshRequested = std::move(onRefreshRequested);
  _wantsVisible = true;
  ReconcileAsync();
}

void NoInternetPopupPresenter::SetBusy(bool isBusy) {
  if (IsShowing()) NoInternetConnectionPopup::ShownInstance()->SetBusy(isBusy);
}

void NoInternetPopupPresenter::Hide() {
  _wantsVisible = false;
  ReconcileAsync();
}

Task<> NoInternetPopupPresenter::ReconcileAsync() {
  // A call made while the loop runs leaves here, and the loop picks up its wish after the current
  // await: a Hide during a show is followed by a hiding pass.
  if (std::exchange(_isReconciling, true)) co_return;
  const ScopeExit finish([this] { _isReconciling = false; });
  for (int attempt = 0; IsShowing() != _wantsVisible; ++attempt) {
    // Four shows or hides may run; if the state still differs, the fifth pass warns and gives up
    // instead of looping on.
    if (attempt == MaxReconcileAttempts) {
      Log::Warning(
          "NoInternetPopupPresenter --> Could not settle the popup state after {0} attempts. "
          "Requested visible: {1}.",
          attempt, TrueOrFalse(_wantsVisible));
      co_return;
    }
    co_await (_wantsVisible ? NoInternetConnectionPopup::InitializeAndShowAsync(
                                  {}, _onRefreshRequested, NoInternetPopupMode::Blocking)
                            : NoInternetConnectionPopup::HideAsync());
  }
}

void TemplateInternetCheckPopup::OnCreate() {
  On(refreshButton->Get<Button>()->onClick, [this] {
    // Called through a copy, as the refresh may lead to ShowBlocking, which replaces the stored
    // function.
    if (const auto refresh = _onRefreshRequested) refresh();
  });
  root->Hide();
}

void TemplateInternetCheckPopup::ShowBlocking(std::function<void()> onRefreshRequested) {
  _onRefreshRequested = std::move(onRefreshRequested);
  // A repeated show only takes the new action. Saving the scale again would record the 0 set
  // below, and Hide would leave the game stopped.
  if (IsShowing()) return;
  _timeScaleBeforeShow = Time::Scale();
  if (pauseGameWhileShown) Time::SetScale(0);
  root->Show();
  refreshButton->Clear();
}

void TemplateInternetCheckPopup::Hide() {
  if (!IsShowing()) return;
  root->Hide();
  if (pauseGameWhileShown) Time::SetScale(_timeScaleBeforeShow);
}

}  // namespace pondero

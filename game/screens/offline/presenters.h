#pragma once

#include "game/screens/offline/busy_button.h"
#include "game/screens/offline/internet_gate.h"

namespace pondero {

// Drives the game's no-internet popup into the state that the gate last asked for.
class NoInternetPopupPresenter final : public Owner, public IInternetCheckPresenter {
 public:
  static constexpr int MaxReconcileAttempts = 4;

  bool IsShowing() const override;
  void ShowBlocking(std::function<void()> onRefreshRequested) override;
  void SetBusy(bool isBusy) override;
  void Hide() override;

 private:
  Task<> ReconcileAsync();

  std::function<void()> _onRefreshRequested;
  bool _wantsVisible = false;
  bool _isReconciling = false;
};

// A presenter that needs no UI manager: it shows an object of the scene.
class TemplateInternetCheckPopup final : public Component, public IInternetCheckPresenter {
 public:
  Ref<Object> root;
  Ref<BusyButton> refreshButton;
  // Turn it off where something else sets the time scale.
  bool pauseGameWhileShown = true;
  FIELDS(Component, root, refreshButton, pauseGameWhileShown)

  bool IsShowing() const override { return root->IsActiveSelf(); }
  void ShowBlocking(std::function<void()> onRefreshRequested) override;
  void SetBusy(bool isBusy) override { refreshButton->SetBusy(isBusy); }
  void Hide() override;

  void OnCreate() override;

 private:
  std::function<void()> _onRefreshRequested;
  float _timeScaleBeforeShow = 1;
};

}  // namespace pondero

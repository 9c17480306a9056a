#pragma once

#include "game/screens/offline/internet_connection_monitor.h"

namespace pondero {

// The blocking popup, as the gate sees it. Showing or hiding it twice is harmless.
class IInternetCheckPresenter {
 public:
  virtual ~IInternetCheckPresenter() = default;
  virtual bool IsShowing() const = 0;
  virtual void ShowBlocking(std::function<void()> onRefreshRequested) = 0;
  virtual void SetBusy(bool isBusy) = 0;
  virtual void Hide() = 0;
};

struct InternetGateBindings {
  std::function<std::optional<InternetCheckConfig>()> Config;
  std::function<int()> ReachedLevelNo;
  std::function<bool()> ShouldRunCheck;  // Optional: false keeps the popup away.
  std::function<bool()> IsExempt;        // Optional.
  std::shared_ptr<IInternetCheckPresenter> Presenter;
};

// Keeps a player who is past an early level from playing offline: Global<InternetGate>().
class InternetGate final : public Owner {
 public:
  void Init(InternetGateBindings bindings);
  bool IsInitialized() const { return _bindings.Presenter != nullptr; }
  bool IsArmed() const { return _isArmed; }

  // Call it when an input of the rule may have changed. While armed, the gate does so itself.
  void Reevaluate();
  void RequestImmediateCheck();

 private:
  void ApplyStatus(ConnectionStatus status);
  void HidePresenter();
  void ReleaseBusy();

  InternetGateBindings _bindings;
  bool _isArmed = false;
  bool _isBusyRequested = false;
};

}  // namespace pondero

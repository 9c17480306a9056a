#pragma once

#include "game/core/ui/ui_base.h"

namespace pondero {

// A screen that fills the view. One is shown at a time, and each remembers the way back.
class LayoutBase : public UIBase {
 public:
  std::function<Ref<LayoutBase>()> PreviousUILayoutFunction;
  std::function<Ref<LayoutBase>()> NextUILayoutFunction;

  // Takes the place of the active layout. The callback runs once, when the player goes back.
  Task<> NavigateFromActiveLayoutAsync(AsyncFn<> onNavigatedToPrevious = {});
  Task<> NavigateToAsync(Ref<LayoutBase> targetLayout);
  Task<> NavigateToPreviousLayoutAsync();
  Task<> NavigateToNextLayoutAsync();

  bool IsVisible() const override { return GetCanvas()->IsEnabled(); }
  void OnBackButtonSignalReceived() override { NavigateToPreviousLayoutAsync(); }

 protected:
  virtual Task<> OnNavigatedToPrevious() { return {}; }

 private:
  AsyncFn<> _onNavigatedToPrevious;
};

}  // namespace pondero

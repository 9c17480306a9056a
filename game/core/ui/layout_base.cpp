/*
 * Moves between layouts by hiding one fully before showing the next. Opening from the active
 * layout stores the way back, which NavigateToPreviousLayoutAsync later follows before running the
 * stored callback.
 */
#include "game/core/ui/layout_base.h"

#include "game/core/ui/ui_manager.h"

namespace pondero {

Task<> LayoutBase::NavigateFromActiveLayoutAsync(AsyncFn<> onNavigatedToPrevious) {
  const Ref<LayoutBase> activeLayout = UIManager::ActiveLayout();
  if (!activeLayout) {
    Log::Error("NavigateFromActiveLayoutAsync --> activeLayout is null!");
    co_return;
  }
  // Opened twice, it would become its own way back.
  if (activeLayout == this) co_return;
  // Stored only after the checks above, so a refused call keeps the earlier callback and way back.
  _onNavigatedToPrevious = std::move(onNavigatedToPrevious);
  PreviousUILayoutFunction = [activeLayout] { return activeLayout; };
  co_await activeLayout->NavigateToAsync(this);
}

Task<> LayoutBase::NavigateToAsync(Ref<LayoutBase> targetLayout) {
  if (!targetLayout) {
    Log::Error("NavigateToAsync --> targetLayout is null!");
    co_return;
  }
  if (targetLayout == this) co_return;
  co_await SetActivationStateAsync(false);
  // Checked again because the target may have been destroyed while this layout was hiding.
  if (targetLayout) co_await targetLayout->SetActivationStateAsync(true);
}

Task<> LayoutBase::NavigateToPreviousLayoutAsync() {
  co_await NavigateToAsync(PreviousUILayoutFunction ? PreviousUILayoutFunction() : nullptr);
  // Taken first: the callback may come here again and leave a new one.
  co_await std::exchange(_onNavigatedToPrevious, {})();
  // The callback may have destroyed this layout while it was awaited.
  if (IsAlive()) co_await OnNavigatedToPrevious();
}

Task<> LayoutBase::NavigateToNextLayoutAsync() {
  return NavigateToAsync(NextUILayoutFunction ? NextUILayoutFunction() : nullptr);
}

}  // namespace pondero

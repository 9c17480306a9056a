/*
 * Shows one overlay for many waiting callers. Each Show adds a new id to the shared flag and each
 * Hide takes one out; the flag's callback opens the overlay for a new caller and closes it when
 * the last has left.
 */
#include "game/core/ui/task_overlay_controller.h"

#include "game/core/ui/ui_manager.h"

namespace pondero {

REGISTER_COMPONENT(TaskOverlayController);

Task<TaskOverlayController::Ticket> TaskOverlayController::ShowAsync(
    bool isTransparent, bool forceShowBackgroundIfItIsNotTransparent) {
  const Ref<TaskOverlayController> overlay =
      co_await UIManager::GetUIAsync<TaskOverlayController>();
  co_return Ticket{overlay, overlay->Show(isTransparent, forceShowBackgroundIfItIsNotTransparent)};
}

Routine TaskOverlayController::ShowAsync(std::function<void(Ticket)> callback, bool isTransparent,
                                         bool forceShowBackgroundIfItIsNotTransparent) {
  callback(co_await ShowAsync(isTransparent, forceShowBackgroundIfItIsNotTransparent));
}

Guid TaskOverlayController::Show(bool isTransparent, bool forceShowBackgroundIfItIsNotTransparent) {
  const Guid callerId = Guid::New();
  _sharedBool.SetState(true, {callerId, isTransparent, forceShowBackgroundIfItIsNotTransparent});
  return callerId;
}

// Callers are compared by id alone, so the two flags need not be repeated here. An unknown or
// already removed id changes nothing.
void TaskOverlayController::Hide(Guid callerId) { _sharedBool.SetState(false, {callerId}); }

void TaskOverlayController::UpdateProgress(float progress) {
  _progressBarImage->SetActive(progress > 0);
  if (progress <= 0) return;
  Anchors anchors = _progressBarRectTransform->GetAnchors();
  // The filled part runs from 0.1 to 1, so a small progress can still be seen: 0.5 gives 0.55.
  anchors.max.x = 0.1f + 0.9f * progress;
  _progressBarRectTransform->SetAnchors(anchors);
}

void TaskOverlayController::OnCallersChanged(bool isEnabled, const CallerInfo& caller) {
  if (isEnabled) {
    ShowFor(caller);
  } else {
    // A delay left running would set the alpha to 1 after the overlay was told to close.
    _busyDelay.Stop();
    SetActivationStateAsync(false);
  }
}

// Takes the caller by value, because a reference might not outlast the await.
Task<> TaskOverlayController::ShowFor(CallerInfo caller) {
  co_await SetActivationStateAsync(true);
  // While the overlay was opening it may have been destroyed, or its last caller may have left.
  if (!IsAlive() || !_sharedBool) co_return;
  if (caller.IsTransparent) {
    _busyDelay.Stop();
    _canvasGroup->alpha = 0;
  } else if (caller.ForceShowTheBackgroundIfItIsNotTransparent) {
    // Skips the wait of one second.
    _canvasGroup->alpha = 1;
  } else if (!_busyDelay) {
    _canvasGroup->alpha = 0;
    _busyDelay = WaitAndDoRealtime(BUSY_ANIMATION_SHOW_DELAY, [this] { _canvasGroup->alpha = 1; });
  }
  // Zero hides the bar until a caller reports progress.
  UpdateProgress(0);
}

}  // namespace pondero

#pragma once

#include "engine/base/guid.h"
#include "game/core/pause/shared_bool.h"
#include "game/core/ui/popup_base.h"

namespace pondero {

// Blocks input while the player has to wait, until every caller has hidden it again.
class TaskOverlayController final : public PopupBase {
 public:
  static constexpr float BUSY_ANIMATION_SHOW_DELAY = 1;

  // One caller's hold on the overlay.
  struct Ticket {
    Ref<TaskOverlayController> taskOverlay;
    Guid callerId;

    // Harmless when empty, repeated, or after the scene has gone.
    void Hide() const {
      if (taskOverlay) taskOverlay->Hide(callerId);
    }
  };

  // Transparent, nothing is seen. Otherwise the busy sign shows after a second, or at once if
  // forced.
  static Task<Ticket> ShowAsync(bool isTransparent,
                                bool forceShowBackgroundIfItIsNotTransparent = false);
  static Routine ShowAsync(std::function<void(Ticket)> callback, bool isTransparent,
                           bool forceShowBackgroundIfItIsNotTransparent = false);
  Guid Show(bool isTransparent, bool forceShowBackgroundIfItIsNotTransparent = false);
  void Hide(Guid callerId);
  // The bar shows while the progress is above zero.
  void UpdateProgress(float progress);

  void OnBackButtonSignalReceived() override {}

  FIELDS(PopupBase, _canvasGroup, _progressBarRectTransform, _progressBarImage)

 protected:
  bool PausesTime() const override { return false; }
  Task<> PlayDisplayAnimationAsync() override { return {}; }
  Task<> PlayHideAnimationAsync() override { return {}; }
  // Without a popup's sound, so past PopupBase on purpose.
  // NOLINTNEXTLINE(bugprone-parent-virtual-call)
  Task<> OnUIEnterAsync() override { return UIBase::OnUIEnterAsync(); }

 private:
  struct CallerInfo {
    Guid CallerId;
    bool IsTransparent = false;
    bool ForceShowTheBackgroundIfItIsNotTransparent = false;

    bool operator==(const CallerInfo& other) const { return CallerId == other.CallerId; }
  };

  void OnCallersChanged(bool isEnabled, const CallerInfo& caller);
  Task<> ShowFor(CallerInfo caller);

  Ref<CanvasGroup> _canvasGroup;
  Ref<Rect> _progressBarRectTransform;
  Ref<Image> _progressBarImage;

  RoutineHandle _busyDelay;
  SharedBool<CallerInfo> _sharedBool{
      true, std::bind_front(&TaskOverlayController::OnCallersChanged, this)};
};

}  // namespace pondero

/*
 * Gives a stop its view of a layout and its hold over it. Each read gathers the UI manager, the
 * internet popup and cloud seams and the application's state into one snapshot, so a run can judge
 * a whole frame at once. Touches are locked by a transparent image on the canvas, and the back
 * button by a block that UIManager keeps under this host's own pointer.
 */
#include "game/flow/stops/layout_stop_host.h"

#include "engine/async/wait.h"
#include "engine/base/time.h"
#include "engine/scene/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/flow_seams.h"

namespace pondero {
namespace {

// The image is transparent but takes hits, so enabling it is all that a lock has to do. It starts
// disabled, because the layout must stay usable until a stop asks for the lock.
Ref<Image> CreateInputBlocker(const Ref<Canvas>& canvas) {
  if (!canvas) return {};
  const Ref<Object> object =
      Object::Create(std::string(LayoutStopHost::INPUT_BLOCKER_NAME), canvas);
  object->MarkAsGenerated();
  const Ref<Image> blocker = object->Add<Image>();
  blocker->color = Color::Clear();
  blocker->SetTakesHits(true);
  blocker->SetEnabled(false);
  return blocker;
}

}  // namespace

// The focus is read once here because the subscriptions report changes, not the state at
// construction.
LayoutStopHost::LayoutStopHost(Ref<LayoutBase> layout, const Ref<Canvas>& canvas)
    : _layout(std::move(layout)),
      _inputBlocker(CreateInputBlocker(canvas)),
      _hasFocus(Application::HasFocus()) {
  On(Application::OnFocusChanged(), [this](bool hasFocus) { SetApplicationFocus(hasFocus); });
  On(Application::OnPauseChanged(), [this](bool isPaused) { SetApplicationPaused(isPaused); });
}

StopScreenState LayoutStopHost::ReadScreen() {
  StopScreenState screen;
  screen.isAppActive = IsAppActive();
  screen.isBlockingInternetPopupUp = Seam<IInternetPopup>().IsBlockingPopupUp();
  screen.isCloudRestorePending = Seam<ICloudProgress>().IsRestorePending();
  // isHostAlive is set to true only past this guard. Without the layout or the UI manager, the
  // snapshot carries just the three fields read above.
  if (!_layout || !UIManager::HasInstance()) return screen;

  const Ref<LayoutBase> layout = UIManager::ActiveLayout();
  const Ref<PopupBase> popup = UIManager::ActivePopup();
  const Ref<Image>& disabler = _layout->ForegroundDisabler();
  screen.isHostAlive = true;
  screen.isHostActiveLayout = layout == _layout;
  screen.isHostFocused = _layout->IsFocused();
  screen.isHostTransitioning = disabler && disabler->IsEnabled();
  screen.activePopup = popup;
  screen.isActivePopupInternetPopup = popup && Seam<IInternetPopup>().IsInternetPopup(popup);
  screen.activeLayout = layout;
  screen.isActiveLayoutFocused = layout && layout->IsFocused();
  return screen;
}

float LayoutStopHost::UnscaledDeltaTime() { return Time::UnscaledDelta(); }

Task<> LayoutStopHost::NextFrameAsync() { return NextFrame(); }

void LayoutStopHost::SetInputLock(bool isLocked) {
  if (!_inputBlocker) return;
  _inputBlocker->SetEnabled(isLocked);
  // Siblings added since the last lock would otherwise lie above the blocker and take touches
  // first.
  if (isLocked) _inputBlocker->SetAsLastSibling();
}

void LayoutStopHost::SetBackBlock(bool isBlocked) {
  if (isBlocked) {
    UIManager::BlockBackButton(this);
  } else {
    UIManager::UnblockBackButton(this);
  }
}

Task<> LayoutStopHost::ReturnToScreenAsync() {
  if (!_layout || UIManager::ActiveLayout() == _layout) return {};
  return _layout->NavigateFromActiveLayoutAsync();
}

bool LayoutStopHost::IsAppActive() const {
  // While the layout is inactive in the hierarchy, the kept flags are passed over and the
  // application is asked directly, so a pause noted earlier does not count then.
  if (!_layout || !_layout->IsActiveInHierarchy()) return Application::HasFocus();
  return _hasFocus && !_isPaused;
}

HomeLayoutStopHost::HomeLayoutStopHost(const Ref<LayoutBase>& home, const Ref<Canvas>& canvas)
    : LayoutStopHost(home, canvas), _home(home.As<IHomeStopHooks>()) {}

}  // namespace pondero

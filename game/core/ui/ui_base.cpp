/*
 * Drives a screen between hidden and shown. Each request enables an input-blocking image, waits
 * for a running hide animation and then takes one of two orders: hiding animates and leaves the
 * navigation stack before the object is switched off, while showing switches it on before it joins
 * the stack and animates. OnCreate must have found a canvas before any request, since it makes the
 * blocking image.
 */
#include "game/core/ui/ui_base.h"

#include "engine/base/scope_exit.h"
#include "game/core/ui/ui_manager.h"

namespace pondero {

void UIBase::OnCreate() {
  _canvas = GetInChildren<Canvas>(Inactive::Include);
  if (!_canvas) {
    Log::Error("{} --> There is no canvas!", Name());
    return;
  }
  Hide();
  _canvas->SetEnabled(false);
  _canvasGroup = _canvas->GetOrAdd<CanvasGroup>();

  const Ref<Object> disabler = Object::Create("ForegroundDisabler (Built-in)", _canvas);
  disabler->MarkAsGenerated();
  _foregroundDisabler = disabler->Add<Image>();
  _foregroundDisabler->color = TransparentColor;
  _foregroundDisabler->SetTakesHits(true);
  _foregroundDisabler->SetEnabled(false);
}

bool UIBase::IsFocused() { return UIManager::CheckIfFocused(this); }

Task<> UIBase::SetActivationStateAsync(bool isActive, bool skipAnimations,
                                       std::function<void(bool)> activationStateCallback) {
  _foregroundDisabler->SetEnabled(true);
  _foregroundDisabler->SetAsLastSibling();
  // Requests can overlap, so they are counted: a show that arrives during a hide takes the count
  // through 1, 2, 1, 0, and the blocker stays enabled until the last one ends.
  ++_transitions;
  const ScopeExit release([this] {
    if (--_transitions == 0 && _foregroundDisabler) _foregroundDisabler->SetEnabled(false);
  });

  // The scene may be unloaded during any wait.
  while (!_hideAnimation.IsDone()) co_await Task<>(_hideAnimation);
  if (!isActive && !skipAnimations && IsAlive()) {
    // Stored before it is awaited, so that a request arriving meanwhile finds it unfinished and
    // waits in the loop above.
    _hideAnimation = AnimateAsync(false);
    co_await Task<>(_hideAnimation);
  }
  if (!isActive && IsAlive()) co_await OnUIExitAsync();
  if (!IsAlive()) co_return;

  if (isActive) RestoreLook();
  SetActive(isActive);
  _canvas->SetEnabled(isActive);
  OnVisibilityChanged(isActive);
  if (activationStateCallback) activationStateCallback(isActive);

  // The callback, and then the hook, may already have hidden it again.
  if (isActive && IsAlive() && IsActiveSelf()) co_await OnUIEnterAsync();
  // A hide begun during the enter hook leaves its animation unfinished here, and the display
  // animation is then skipped.
  if (isActive && !skipAnimations && IsAlive() && _hideAnimation.IsDone())
    co_await AnimateAsync(true);
}

Task<> UIBase::AnimateAsync(bool isActive) {
  return isActive ? PlayDisplayAnimationAsync() : PlayHideAnimationAsync();
}

Task<> UIBase::OnUIEnterAsync() {
  UIManager::AddToNavigationStack(this);
  if (PausesTime()) UIManager::Host().HoldGamePause(this);
  return {};
}

Task<> UIBase::OnUIExitAsync() {
  UIManager::RemoveFromNavigationStack(this);
  UIManager::Host().ReleaseGamePause(this);
  return {};
}

}  // namespace pondero

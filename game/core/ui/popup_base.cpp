/*
 * Animates a popup's panel and its backdrop side by side and waits for both. The panel's tween is
 * kept in a field, so that a new animation can kill the one before it. Hiding leaves the panel
 * shrunk and transparent, and RestoreLook undoes that.
 */
#include "game/core/ui/popup_base.h"

#include "game/core/ui/ui_manager.h"

namespace pondero {

void PopupBase::OnCreate() {
  UIBase::OnCreate();
  // Saved before a display animation makes the backdrop transparent, since that animation tints
  // back to this colour.
  if (Disabler) TargetDisablerColor = Disabler->color;
  if (const Ref<Object> panel = Find("panel"); panel && !DisplayStateChangeAnimContainer)
    DisplayStateChangeAnimContainer = Rect::Of(panel);
}

Task<> PopupBase::OnUIEnterAsync() {
  UIManager::Host().PlayPopupOpenSound();
  return UIBase::OnUIEnterAsync();
}

Task<> PopupBase::AnimateAsync(bool isActive) {
  const Task<> panel = isActive ? PlayDisplayAnimationAsync() : PlayHideAnimationAsync();
  return WhenAll(panel,
                 isActive ? PlayDisablerDisplayAnimationAsync() : PlayDisablerHideAnimationAsync());
}

Task<> PopupBase::PlayDisplayAnimationAsync() {
  const Ref<Rect> panel = DisplayStateChangeAnimContainer;
  if (!panel) return {};
  constexpr float kDuration = DefaultDisplayAnimationDuration;
  // Without this an unfinished hide would go on changing the same scale and alpha.
  _panelTween.Kill();
  panel->SetScale(0.9f);
  GetCanvasGroup()->alpha = 0;
  _panelTween = Sequence()
                    .Append(Fade(GetCanvasGroup(), 1, kDuration))
                    .Append(ScaleTo(panel, 1.05f, 0.8f * kDuration))
                    .Append(ScaleTo(panel, 1.f, 0.2f * kDuration))
                    .SetUnscaled();
  return _panelTween.Finished();
}

Task<> PopupBase::PlayHideAnimationAsync() {
  const Ref<Rect> panel = DisplayStateChangeAnimContainer;
  if (!panel) return {};
  _panelTween.Kill();
  // A popup hidden halfway through opening jumps to its full look first, then shrinks from 1 to
  // 0.7.
  panel->SetScale(1);
  GetCanvasGroup()->alpha = 1;
  _isPanelAway = true;
  // Unscaled, because the popup pauses the game and a tween on scaled time would stand still at
  // scale 0.
  _panelTween = Sequence()
                    .Append(Fade(GetCanvasGroup(), 0, DefaultHideAnimationDuration))
                    .Join(ScaleTo(panel, 0.7f, DefaultHideAnimationDuration))
                    .SetUnscaled();
  return _panelTween.Finished();
}

Task<> PopupBase::PlayDisablerDisplayAnimationAsync() {
  if (!Disabler) return {};
  Disabler->color = TransparentColor;
  return Tint(Disabler, TargetDisablerColor, DefaultDisplayAnimationDuration)
      .SetEase(Ease::OutBack)
      .SetUnscaled()
      .Finished();
}

void PopupBase::RestoreLook() {
  // The flag is set only where a panel exists, so the container needs no check below. Subclasses
  // with their own hide animation never set it, and their look is left alone.
  if (!std::exchange(_isPanelAway, false)) return;
  DisplayStateChangeAnimContainer->SetScale(1);
  GetCanvasGroup()->alpha = 1;
}

}  // namespace pondero

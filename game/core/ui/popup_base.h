#pragma once

#include "game/core/ui/ui_base.h"

namespace pondero {

// A dialog over the layout. It pauses the game, and the back button closes it.
class PopupBase : public UIBase {
 public:
  OptionalRef<Image> Disabler;  // The dimming backdrop.
  // The part that pops in and out; unset, the child named "panel", if there is one.
  OptionalRef<Rect> DisplayStateChangeAnimContainer;
  FIELDS(UIBase, Disabler, DisplayStateChangeAnimContainer)

  void OnCreate() override;
  Ref<Rect> Panel() const { return DisplayStateChangeAnimContainer; }
  void OnBackButtonSignalReceived() override { SetActivationStateAsync(false); }

 protected:
  bool PausesTime() const override { return true; }
  Task<> PlayDisplayAnimationAsync() override;
  Task<> PlayHideAnimationAsync() override;
  virtual Task<> PlayDisablerDisplayAnimationAsync();
  virtual Task<> PlayDisablerHideAnimationAsync() { return {}; }
  Task<> OnUIEnterAsync() override;

  Color TargetDisablerColor;

 private:
  Task<> AnimateAsync(bool isActive) final;
  void RestoreLook() final;

  Tween _panelTween;
  bool _isPanelAway = false;
};

}  // namespace pondero

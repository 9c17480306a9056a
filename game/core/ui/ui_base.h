#pragma once

#include <functional>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweening.h"
#include "game/libs/prelude.h"

namespace pondero {

class IBackButtonSignalReceiver {
 public:
  virtual void OnBackButtonSignalReceived() = 0;

 protected:
  ~IBackButtonSignalReceiver() = default;
};

// A screen: a layout, a popup or an overlay. It starts hidden. A subclass that overrides OnCreate
// calls the one here first.
class UIBase : public UiActor, public IBackButtonSignalReceiver {
 public:
  static constexpr float DefaultDisplayAnimationDuration = 0.1f;
  static constexpr float DefaultHideAnimationDuration = 0.2f;
  static constexpr Color TransparentColor = Color::Clear();

  // Shows or hides it. The callback runs at the moment it appears or disappears. A request that
  // comes while it is animating out waits for that animation.
  virtual Task<> SetActivationStateAsync(bool isActive, bool skipAnimations = false,
                                         std::function<void(bool)> activationStateCallback = {});
  virtual bool IsVisible() const { return IsActiveInHierarchy(); }
  // Whether it is the one that gets the back button.
  bool IsFocused();
  virtual bool PausesTime() const { return false; }

  const Ref<Canvas>& GetCanvas() const { return _canvas; }
  const Ref<CanvasGroup>& GetCanvasGroup() const { return _canvasGroup; }
  // Enabled, and so taking every hit, while the screen is coming or going.
  const Ref<Image>& ForegroundDisabler() const { return _foregroundDisabler; }

  void OnCreate() override;

 protected:
  virtual void OnVisibilityChanged(bool /*isVisible*/) {}
  virtual Task<> PlayDisplayAnimationAsync() { return {}; }
  virtual Task<> PlayHideAnimationAsync() { return {}; }
  // These join and leave the navigation stack, and hold the pause if PausesTime.
  virtual Task<> OnUIEnterAsync();
  virtual Task<> OnUIExitAsync();

 private:
  // Everything that plays as it comes or goes.
  virtual Task<> AnimateAsync(bool isActive);
  // Undoes what hiding did to its look.
  virtual void RestoreLook() {}

  Ref<Canvas> _canvas;
  Ref<CanvasGroup> _canvasGroup;
  Ref<Image> _foregroundDisabler;
  Task<> _hideAnimation;
  int _transitions = 0;
};

}  // namespace pondero

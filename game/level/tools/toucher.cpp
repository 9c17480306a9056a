#include "game/level/tools/toucher.h"

#include <utility>

#include "engine/base/seam.h"
#include "game/level/tools/desktop_input.h"

namespace pondero {

REGISTER_COMPONENT(Toucher);
REGISTER_COMPONENT(Toggler);
REGISTER_COMPONENT(BounceOnTouch);

void Toucher::OnPointerDown(const Pointer&) {
  if (!TakesPointer()) return;
  _isPressing = true;
  onPress();
}

void Toucher::OnPointerClick(const Pointer&) {
  // The release that picks an entry of the mouse controls' wheel, or ends its slide, is no tap on
  // what the wheel was opened over: held or pinched, it is let go of, not tapped.
  auto& desktop = Seam<IDesktopInput>();
  const bool isWheel = desktop.IsPc() && desktop.IsMenuOpen();
  if (Release() && !isWheel) onClick();
}

void Toucher::OnPointerEnter(const Pointer&) {
  if (TakesPointer()) onEnter();
}

void Toucher::OnPointerExit(const Pointer&) {
  if (TakesPointer()) onExit();
}

// Let go over the HUD, the press ends all the same: left pressed, it would be charged to the next.
// Switched off while pressed, as by its own press, it ends too, but tells nothing more.
bool Toucher::Release() {
  if (!std::exchange(_isPressing, false) || !IsActive()) return false;
  onRelease();
  return true;
}

void Toggler::OnCreate() {
  Toucher::OnCreate();
  On(onClick, [this] {
    isOn = !isOn;
    onValueChanged(isOn);
  });
}

void BounceOnTouch::OnStart() {
  On(Get<Toucher>()->onClick, [this] {
    _bounce.Complete();
    _bounce = ScaleTo(this, bounceAmount, bounceDuration).SetRelative().SetLoops(2, LoopType::Yoyo);
  });
}

}  // namespace pondero

#include "game/level/tools/toucher.h"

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
  if (Release()) onClick();
}

void Toucher::OnPointerEnter(const Pointer&) {
  if (TakesPointer()) onEnter();
}

void Toucher::OnPointerExit(const Pointer&) {
  if (TakesPointer()) onExit();
}

bool Toucher::Release() {
  if (!_isPressing || !TakesPointer()) return false;
  _isPressing = false;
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

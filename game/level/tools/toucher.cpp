#include "game/level/tools/toucher.h"

#include <utility>

#include "engine/base/seam.h"
#include "game/core/pause/game_pause.h"
#include "game/level/tools/desktop_input.h"

namespace pondero {

REGISTER_COMPONENT(Toucher);
REGISTER_COMPONENT(Toggler);
REGISTER_COMPONENT(BounceOnTouch);

void Toucher::OnPointerDown(const Pointer&) {
  if (!TakesPointer()) return;
  _isPressing = true;
  _wasCutShort = false;
  onPress();
}

void Toucher::OnPointerClick(const Pointer&) {
  // The release that picks an entry of the mouse controls' wheel, or ends its slide, is no tap on
  // what the wheel was opened over: held or pinched, it is let go of, not tapped.
  if (IsLetGoOnTheWheel()) return;
  if (Release()) onClick();
}

void Toucher::OnPointerUp(const Pointer&) {
  _wasCutShort = _isPressing && IsMouseOverUI() && GamePause::IsHeld();
  if (!IsLetGoOnTheWheel()) Release();
}

void Toucher::OnPointerCancel(const Pointer&) {
  _wasCutShort = _isPressing;
  _isOnTheWheel = false;
  Release();
}

bool Toucher::IsLetGoOnTheWheel() {
  auto& desktop = Seam<IDesktopInput>();
  if (!_isPressing || !desktop.IsPc() || !desktop.IsMenuOpen()) return false;
  // Whether the wheel leaves a finger on it is known once the wheel has closed.
  _isOnTheWheel = true;
  return true;
}

void Toucher::Update() {
  if (!_isOnTheWheel) return;
  auto& desktop = Seam<IDesktopInput>();
  // A finger left on it, as the wheel's entry to hold things leaves one, presses it on: a car
  // revs on under it until the fingers are lifted.
  if (desktop.IsMenuOpen() || desktop.IsHeld(GetObject())) return;
  _isOnTheWheel = false;
  Release();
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

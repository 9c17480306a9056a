/*
 * Turns the distance between two fingers, or the spread that the desktop input gives, into a scale
 * within the limits. Either way the start is kept by MeasureFrom, and Apply scales from that start
 * instead of adding up small steps. Update then reports the x scale for as long as the pinch
 * lasts.
 */
#include "game/level/tools/pincher.h"

#include "engine/base/seam.h"
#include "game/core/helpers/values.h"
#include "game/level/tools/desktop_input.h"

namespace pondero {

REGISTER_COMPONENT(Pincher);

void Pincher::OnPointerDown(const Pointer&) {
  _isPressing = true;
  onPressed();
}

void Pincher::OnPointerUp(const Pointer&) {
  _isPressing = false;
  onReleased();
}

void Pincher::Update() {
  if (!IsActive()) {
    _wasInactive = true;
    // Makes the next finger pinch measure afresh, since its touches may have begun while the tool
    // was inactive.
    _startSpread = 0;
    return;
  }
  const bool pinching = Seam<IDesktopInput>().IsPc() ? PinchWithMouse() : PinchWithFingers();
  if (pinching) onPinch(Map(Scale().x, scaleMin, scaleMax, 0, 1));
}

bool Pincher::PinchWithFingers() {
  const auto& touches = Input::Touches();
  if (!_isPressing || IsMouseOverUI() || touches.Count() != 2) return false;
  auto either = [&](TouchPhase phase) {
    return touches[0].phase == phase || touches[1].phase == phase;
  };
  const float spread = Distance(touches[0].position, touches[1].position);
  // A start of zero is measured again too, which keeps Apply from dividing by it.
  if (either(TouchPhase::Began) || _startSpread <= 0) {
    MeasureFrom(spread);
  } else if (either(TouchPhase::Moved)) {
    Apply(spread);
  }
  return true;
}

bool Pincher::PinchWithMouse() {
  auto& desktop = Seam<IDesktopInput>();
  const std::optional<float> spread = desktop.TryGetPinch(this);
  if (!spread) {
    _mousePinch.reset();
    return false;
  }
  // A new count means a new pinch, whose spread is relative to 1.
  if (_mousePinch != desktop.PinchCount()) {
    _mousePinch = desktop.PinchCount();
    _lastSpread.reset();
    MeasureFrom(1);
  } else if (_wasInactive) {
    // Goes on from the last spread seen, so the scale does not jump.
    MeasureFrom(_lastSpread.value_or(1));
  }
  _wasInactive = false;
  if (!_lastSpread || !Approximately(*_lastSpread, *spread)) {
    _lastSpread = spread;
    Apply(*spread);
  }
  return true;
}

void Pincher::MeasureFrom(float spread) {
  _startSpread = spread;
  _startScale = Scale();
}

void Pincher::Apply(float spread) {
  auto scaled = [&](float start) {
    // From a start scale of 1, fingers going from 100 to 130 apart give 1.3; at 200 the default
    // limit holds it at 1.5.
    return Clamp(start * spread / _startSpread, scaleMin, scaleMax);
  };
  SetScale({scaleX ? scaled(_startScale.x) : _startScale.x,
            scaleY ? scaled(_startScale.y) : _startScale.y, 1});
}

}  // namespace pondero

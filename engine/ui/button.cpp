/*
 * Pointer events set the hover and press flags, and LateUpdate turns those into a target scale and
 * moves a damped spring towards it. Affect then hands the scale and the tint to the look. The
 * flags and the spring carry over from frame to frame until OnDisable resets them.
 */
#include "engine/ui/button.h"

#include "engine/base/time.h"

namespace engine {

REGISTER_COMPONENT(Button);

namespace {

// A spring that overshoots a little and settles within a third of a second.
constexpr float kStiffness = 900;
constexpr float kDamping = 28;
// The spring is stepped explicitly and would overshoot wildly on a long frame, so a hitch of 0.5 s
// still counts as 0.02 s.
constexpr float kLongestStep = 1.f / 50;
constexpr float kAtRest = 1e-3f;

}  // namespace

Ref<Image> Button::TargetImage() const {
  return targetImage ? Ref<Image>(targetImage) : Get<Image>();
}

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(GetObject());
}

void Button::Affect(Look& look) const {
  if (!interactable && !disabledImage) look.tint = look.tint * disabledTint;
  if (interactable && _isPressed && _isHovered) look.tint = look.tint * pressedTint;
  if (_scale == 1) return;
  const Vec3 center = ToWorld(GetRect()->LocalBox().Center());
  // Scales about the centre: at 0.92 a centre of 100 maps to 8 + 92 = 100.
  look.warp = look.warp * Affine::Pose(center * (1 - _scale), {}, Vec3::All(_scale));
}

void Button::LateUpdate() {
  if (disabledImage && TargetImage())
    TargetImage()->overrideImage = interactable ? Picture() : disabledImage;

  const bool reacts = _isHovered && IsInteractable();
  const float target = !reacts ? 1 : _isPressed ? pressedScale : hoveredScale;
  const float step = std::min(Time::UnscaledDelta(), kLongestStep);
  _scaleSpeed += ((target - _scale) * kStiffness - _scaleSpeed * kDamping) * step;
  _scale += _scaleSpeed * step;
  if (std::abs(target - _scale) < kAtRest && std::abs(_scaleSpeed) * step < kAtRest) {
    _scale = target;
    _scaleSpeed = 0;
  }
}

void Button::OnDisable() {
  _isPressed = _isHovered = false;
  _scale = 1;
  _scaleSpeed = 0;
}

void Button::OnPointerDown(const Pointer&) {
  _isHovered = true;
  if (!IsInteractable()) return;
  _isPressed = true;
  onPress();
}

void Button::OnPointerClick(const Pointer&) {
  // The click has to arrive before OnPointerUp, which clears the press.
  if (_isPressed && IsInteractable()) onClick();
}

void Button::OnPointerUp(const Pointer&) {
  // Only a press that was accepted, and not dropped by OnDisable, gets its release.
  if (std::exchange(_isPressed, false)) onRelease();
}

}  // namespace engine

#pragma once

#include "engine/input/pointer_handler.h"
#include "engine/ui/image.h"

namespace engine {

// Takes hits on its whole rect, and reacts by squashing and tinting all that lies on it. Only the
// look changes, so its scale stays free for tweens.
class Button final : public Widget, public IPointerHandler {
 public:
  Event<> onClick;
  Event<> onPress, onRelease;

  bool interactable = true;
  float pressedScale = 0.92f;
  float hoveredScale = 1.04f;
  Color pressedTint{0.9f, 0.9f, 0.9f};
  Color disabledTint{0.7f, 0.7f, 0.7f};
  OptionalRef<Image> targetImage;  // Unset: the image on its own object.
  Picture disabledImage;           // Shown by the target image, in place of the tint.
  FIELDS(Widget, interactable, pressedScale, hoveredScale, pressedTint, disabledTint, targetImage,
         disabledImage)

  Ref<Image> TargetImage() const;
  // Its own switch and those of the canvas groups above it.
  bool IsInteractable() const;
  bool IsPressed() const { return _isPressed; }
  bool IsHovered() const { return _isHovered; }

  void Affect(Look& look) const override;
  bool TakesHits() const override { return true; }

  void LateUpdate() override;
  void OnDisable() override;

  void OnPointerEnter(const Pointer&) override { _isHovered = true; }
  void OnPointerExit(const Pointer&) override { _isHovered = false; }
  void OnPointerDown(const Pointer&) override;
  void OnPointerClick(const Pointer&) override;
  void OnPointerUp(const Pointer&) override;

 private:
  bool _isPressed = false, _isHovered = false;
  float _scale = 1, _scaleSpeed = 0;
};

}  // namespace engine

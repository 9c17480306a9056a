#pragma once

#include "engine/scene/object.h"
#include "game/libs/prelude.h"

namespace pondero {

// A track from upside down, through upright, to upside down, whose knob follows the pointer.
class TiltSlider {
 public:
  static constexpr float TiltReach = 360;  // the length of half a turn

  TiltSlider() = default;
  explicit TiltSlider(const Ref<Object>& levelScreen);

  // A tilt that is let go near a quarter turn becomes one.
  static float Settled(float tilt);

  bool IsShown() const { return _slider->IsActiveSelf(); }
  // With its knob under the pointer, as far as the screen allows.
  void Show(float tilt);
  void Hide() { _slider->Hide(); }
  // Returns the tilt that the knob has come to.
  float FollowPointer();

 private:
  Ref<Object> _slider, _knob;
  float _uprightAt = 0;  // the pointer's x for no tilt
};

}  // namespace pondero

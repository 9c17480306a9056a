#pragma once

#include "engine/base/enum_names.h"

namespace engine {

// How a tween's progress follows its time.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
ENUM_NAMES(Ease, Linear,
  InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce)
// clang-format on

// How far the Back eases swing past their ends: about a tenth of the way.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The progress at time `t` of 0..1. Exactly 0 at 0 and exactly 1 at 1.
float Eased(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine

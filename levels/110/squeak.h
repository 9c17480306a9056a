#pragma once

#include "levels/kit/gags.h"

namespace pondero {

// A mouse that the player taps squeaks and bristles: it answers, but no tap gets rid of it.
inline void SqueakWhenPressed(const Stage& stage, const List<Ref<Toucher>>& mice, Sound squeak) {
  for (const auto& mouse : mice) {
    StirWhenPressed(stage, mouse, squeak,
                    [mouse] { return TweensOf(mouse).PunchScale(mouse, 0.15f, 0.3f); });
  }
}

}  // namespace pondero

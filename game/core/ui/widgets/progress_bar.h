#pragma once

#include "engine/ui/layout/layout.h"
#include "game/libs/prelude.h"

namespace pondero {

// Stretches a rounded fill over a share of its track.
class ProgressBar final : public Layout {
 public:
  float value = 0;
  Ref<Rect> fill;
  FIELDS(Layout, value, fill)

  void Arrange(Axis axis) override;
};

}  // namespace pondero

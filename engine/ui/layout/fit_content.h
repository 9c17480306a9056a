#pragma once

#include "engine/ui/layout/layout.h"

namespace engine {

enum class Fit { Height, Width, Both };
ENUM_NAMES(Fit, Height, Width, Both)

// Gives the rect the size that the label, row, column or grid on its object asks for.
class FitContent final : public Layout {
 public:
  Fit fit = Fit::Height;
  Vec2 min;
  Vec2 max{1e6f, 1e6f};
  FIELDS(Layout, fit, min, max)

  void Measure(Axis axis) override;
};

}  // namespace engine

/*
 * Sets the rect's size on each fitted axis to the content's preferred size, held between min and
 * max.
 */
#include "engine/ui/layout/fit_content.h"

namespace engine {

REGISTER_COMPONENT(FitContent);

void FitContent::Measure(Axis axis) {
  if (fit == (axis == Axis::Horizontal ? Fit::Height : Fit::Width)) return;
  const float wanted = PreferredSizeOf(this, axis);
  Rect::Of(this)->SetSize(axis, Clamp(wanted, Along(axis, min), Along(axis, max)));
}

}  // namespace engine

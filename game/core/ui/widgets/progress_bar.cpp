#include "game/core/ui/widgets/progress_bar.h"

namespace pondero {

REGISTER_COMPONENT(ProgressBar);

void ProgressBar::Arrange(Axis axis) {
  const Vec2 track = fill->ParentBox().Size();
  if (axis != Axis::Horizontal || track.x <= 0) return;
  // Any progress at all shows at least a dot.
  const float share = value > 0 ? Lerp(track.y / track.x, 1.f, value) : 0;
  fill->SetAnchors({{0, 0}, {share, 1}});
}

}  // namespace pondero

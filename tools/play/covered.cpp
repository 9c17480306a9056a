/*
 * Intersects a mark's box with the bounds of each shown renderer in a tree.
 */
#include "tools/play/covered.h"

#include "game/level/clear_spot.h"

namespace pondero::play {

std::vector<Covered> CoveredBy(const Box& mark, const SceneItem& root) {
  std::vector<Covered> covered;
  for (const Ref<Renderer>& renderer : root.GetAllInChildren<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->forcedOff || renderer->color.a <= 0) continue;
    const Box box = renderer->Bounds(), part = box.Intersection(mark);
    if (part.IsEmpty() || box.IsEmpty()) continue;
    // The share is of the renderer's box, not the mark's: 1 covered of 4 gives 0.25.
    covered.push_back({renderer, AreaOf(part) / AreaOf(box)});
  }
  return covered;
}

}  // namespace pondero::play

#include "game/level/stage/card.h"

#include "game/level/stage/level_stage_base.h"

namespace pondero {

Vec2 StageCard::Hold(const SceneItem& item, Vec2 point) {
  const auto stage = item.GetInParent<LevelStageBase>();
  if (!stage) return point;
  const Vec2 origin = stage->Position().XY();
  return kBox.Grown(-kHoldMargin).ClosestPoint(point - origin) + origin;
}

}  // namespace pondero

#include "game/level/stage/card.h"

#include "game/level/stage/level_stage_base.h"

namespace pondero {
namespace {

// Along one way: the shift that keeps all but `beyond` of [low, high] within [from, to].
float ShiftWithin(float low, float high, float from, float to, float beyond) {
  const float size = high - low, allowed = size * beyond;
  if (size >= to - from) return 0;
  if (low < from - allowed) return from - allowed - low;
  if (high > to + allowed) return to + allowed - high;
  return 0;
}

// Along each way, the shift that keeps all but `beyond` of `box` on `item`'s stage's card.
Vec2 ShiftOnCard(const SceneItem& item, const Box& box, float beyond) {
  const auto stage = item.GetInParent<LevelStageBase>();
  if (!stage || box.IsEmpty()) return {};
  const Vec2 origin = stage->Position().XY();
  const Box card{StageCard::kBox.min + origin, StageCard::kBox.max + origin};
  return {ShiftWithin(box.min.x, box.max.x, card.min.x, card.max.x, beyond),
          ShiftWithin(box.min.y, box.max.y, card.min.y, card.max.y, beyond)};
}

}  // namespace

Vec2 StageCard::Hold(const SceneItem& item, Vec2 point) {
  const auto stage = item.GetInParent<LevelStageBase>();
  if (!stage) return point;
  const Vec2 origin = stage->Position().XY();
  return kBox.Grown(-kHoldMargin).ClosestPoint(point - origin) + origin;
}

Vec2 StageCard::BodyShift(const SceneItem& item, const Box& body) {
  return ShiftOnCard(item, body, kBodyBeyond);
}

Vec2 StageCard::DrawingShift(const SceneItem& item, const Box& drawing) {
  return ShiftOnCard(item, drawing, 0);
}

}  // namespace pondero

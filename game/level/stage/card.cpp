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

}  // namespace

Vec2 StageCard::Hold(const SceneItem& item, Vec2 point) {
  const auto stage = item.GetInParent<LevelStageBase>();
  if (!stage) return point;
  const Vec2 origin = stage->Position().XY();
  return kBox.Grown(-kHoldMargin).ClosestPoint(point - origin) + origin;
}

Vec2 StageCard::BodyShift(const SceneItem& item, const Box& body) {
  const auto stage = item.GetInParent<LevelStageBase>();
  if (!stage || body.IsEmpty()) return {};
  const Vec2 origin = stage->Position().XY();
  const Box card{kBox.min + origin, kBox.max + origin};
  return {ShiftWithin(body.min.x, body.max.x, card.min.x, card.max.x, kBodyBeyond),
          ShiftWithin(body.min.y, body.max.y, card.min.y, card.max.y, kBodyBeyond)};
}

}  // namespace pondero

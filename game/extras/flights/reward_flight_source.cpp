/*
 * Records a UI object's centre and size in world units, and later converts them into the space of
 * whoever asks.
 */
#include "game/extras/flights/reward_flight_source.h"

namespace pondero {

RewardFlightSource RewardFlightSource::FromRect(const Ref<Object>& rect) {
  if (!rect) return ScreenCenter(false);
  const Box box = Rect::Of(rect)->LocalBox();
  const Affine& toWorld = rect->LocalToWorld();
  // The lengths of the world axes carry the scale, so rotation does not change the size.
  return {.WorldCenter = toWorld.Point(box.Center()),
          .WorldSize = {box.Width() * toWorld.x.Length(), box.Height() * toWorld.y.Length()}};
}

Vec2 RewardFlightSource::LocalPoint(const Rect& space) const {
  return AtScreenCenter ? space.LocalBox().Center() : space.ToLocal(WorldCenter).XY();
}

Vec2 RewardFlightSource::LocalSize(const Rect& space) const {
  const Vec3 scale = space.WorldScale();
  // Dividing by a scale of 0 must be avoided; an empty size means there is none.
  if (!HasSize() || Approximately(scale.x, 0) || Approximately(scale.y, 0)) return {};
  return {WorldSize.x / std::abs(scale.x), WorldSize.y / std::abs(scale.y)};
}

}  // namespace pondero

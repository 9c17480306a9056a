#pragma once

#include "levels/kit/stage.h"

namespace pondero {

// Puts a thing on a point: a child of it, right on it, at its own size.
inline void Seat(const Ref<Object>& thing, const Ref<Object>& point) {
  thing->SetParent(point, Keep::LocalPose);
  thing->SetLocalPosition({});
  thing->SetScale(1);
}

}  // namespace pondero

#pragma once

#include "engine/ui/rect.h"
#include "game/libs/prelude.h"

namespace pondero {

// Where the icons of a flight start. It is a snapshot, and outlasts the thing it was taken from.
struct RewardFlightSource {
  Vec3 WorldCenter;
  Vec2 WorldSize;  // Of the thing that the reward leaves; zero if there is none.
  bool AtScreenCenter = false;
  bool ShowsAmount = false;  // As a rising "+N".

  // Takes a UI object or any of its components. Without one: the centre of the screen.
  static RewardFlightSource FromRect(const Ref<Object>& rect);
  static RewardFlightSource FromWorldPoint(Vec3 point) { return {.WorldCenter = point}; }
  static RewardFlightSource ScreenCenter(bool showsAmount) {
    return {.AtScreenCenter = true, .ShowsAmount = showsAmount};
  }

  bool HasSize() const { return WorldSize.x > 0 && WorldSize.y > 0; }
  Vec2 LocalPoint(const Rect& space) const;
  Vec2 LocalSize(const Rect& space) const;
};

}  // namespace pondero

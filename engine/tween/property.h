#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/channels.h"

namespace engine {

// A value that a tween reads and writes. The functions are called only while the tween's owner
// and target live.
struct TweenProperty {
  std::function<Channels()> get;
  std::function<void(Channels)> set;
  bool shortestTurn = false;  // the channels are angles, and none turns more than 180 degrees
  // For the place of the target's object: where it leaves it can be asked (PlaceAtTweensEnd).
  enum class Place : uint8_t { None, World, Local };
  Place place = Place::None;
  int axis = -1;  // the one that it moves, or all of them
};

// For T of float, Vec2, Vec3 or Color: PropertyOf<float>([=] { return ...; }, [=](float v) { ...
// }).
template <class T, class Get, class Set>
TweenProperty PropertyOf(Get get, Set set) {
  return {[get] { return Channels(T(get())); }, [set](Channels value) { set(value.operator T()); }};
}

}  // namespace engine

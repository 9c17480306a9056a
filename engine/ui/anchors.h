#pragma once

#include "engine/base/math.h"
#include "engine/scene/fields.h"

namespace engine {

enum class Axis { Horizontal, Vertical };
ENUM_NAMES(Axis, Horizontal, Vertical)

constexpr Axis Across(Axis axis) {
  return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}
constexpr float& Along(Axis axis, Vec2& v) { return axis == Axis::Horizontal ? v.x : v.y; }
constexpr float Along(Axis axis, const Vec2& v) { return axis == Axis::Horizontal ? v.x : v.y; }

inline bool RunsAlong(Axis axis, Vec2 direction) {
  return std::abs(Along(axis, direction)) >= std::abs(Along(Across(axis), direction));
}

// A place in a box, from (0, 0) at the bottom left to (1, 1). In a file: [x, y], or center, top,
// left, top-left and so on.
struct Spot : Vec2 {
  constexpr Spot(Vec2 place = {0.5f, 0.5f}) : Vec2(place) {}
};

// The part of its parent that a rect holds on to. Along an axis on which the two corners differ it
// stretches with the parent. In a file: a spot, [x0, y0, x1, y1], or fill, fill-x, fill-y,
// fill-top, fill-bottom, fill-left or fill-right.
struct Anchors {
  Vec2 min{0.5f, 0.5f}, max{0.5f, 0.5f};

  static constexpr Anchors At(Vec2 spot) { return {spot, spot}; }
  static constexpr Anchors Fill() { return {{0, 0}, {1, 1}}; }
  bool Stretches(Axis axis) const { return Along(axis, min) != Along(axis, max); }
  bool operator==(const Anchors&) const = default;
};

// Room along the inside of a box. In a file: one number, [x, y] or [left, top, right, bottom].
struct Margins {
  Vec2 low;   // Left and bottom.
  Vec2 high;  // Right and top.

  Vec2 Total() const { return low + high; }
  Box Inside(const Box& box) const { return {box.min + low, box.max - high}; }
};

template <>
struct FieldTraits<Spot> {
  static void Read(Spot& field, const DataNode& node, const FieldContext&);
};
template <>
struct FieldTraits<Anchors> {
  static void Read(Anchors& field, const DataNode& node, const FieldContext&);
};
template <>
struct FieldTraits<Margins> {
  static void Read(Margins& field, const DataNode& node, const FieldContext&);
};

}  // namespace engine

#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// The hull of up to four points, grown by a radius: a circle, an edge, a capsule or a polygon.
struct Convex {
  std::array<Vec2, 4> points;
  int count = 0;
  float radius = 0;

  friend bool operator==(const Convex&, const Convex&) = default;
};

using Shape = std::vector<Convex>;

struct Impact {
  float fraction = 0;  // of the travel
  Vec2 point;
  Vec2 normal;  // of the obstacle's surface
};

Convex CircleAt(Vec2 center, float radius);
Convex BoxAt(const Affine& toWorld, const Box& box);
// A simple polygon, wound either way, as triangles.
Shape Triangulate(std::span<const Vec2> outline);

// `shape` is not empty.
Box BoundsOf(std::span<const Convex> shape);
bool Overlap(std::span<const Convex> a, std::span<const Convex> b);
// The first touch on the way. What the mover is already inside, or is leaving, is no obstacle.
std::optional<Impact> Sweep(std::span<const Convex> mover, Vec2 travel,
                            std::span<const Convex> obstacle);
// Whether the mover, moved along the travel, overlaps the obstacle anywhere on the way: a cast
// also stops at what it only comes within a hair of.
bool MeetsOnTheWay(std::span<const Convex> mover, Vec2 travel, std::span<const Convex> obstacle);
// The point itself when it is inside.
Vec2 NearestPoint(const Shape& shape, Vec2 point);

}  // namespace engine

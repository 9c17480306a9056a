/*
 * Questions about two shapes are put to Box2D one pair of convex pieces at a time, as distances or
 * casts, and the answers are joined: a sweep keeps the earliest touch, while the yes-or-no
 * questions stop at the first pair that meets. Both shapes must be given in the same coordinates,
 * since no transform is applied to either. An outline is first cut into triangles, as the distance
 * routines take only convex pieces. Nothing is kept between calls.
 */
#include "engine/physics/shape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <limits>

#include "engine/physics/box2d_math.h"

namespace engine {
namespace {

constexpr float kTouching = 1e-5f;
// Box2D's casts stop short of the obstacle by about this much.
constexpr float kCastMargin = 4 * b2_linearSlop;

// A Convex as Box2D's distance routines read it.
struct Hull {
  explicit Hull(const Convex& convex) {
    for (int i = 0; i < convex.count; ++i) points[i] = ToBox2d(convex.points[i]);
    proxy.Set(points, convex.count, convex.radius);
  }
  // The proxy points into this hull's own array, so a copy would go on reading the points of the
  // hull it came from.
  Hull(const Hull&) = delete;

  b2Vec2 points[4];
  b2DistanceProxy proxy;
};

b2Transform Identity() { return {b2Vec2(0, 0), b2Rot(0)}; }

b2DistanceOutput Separation(const Hull& a, const Hull& b, bool withRadii) {
  const b2DistanceInput input{a.proxy, b.proxy, Identity(), Identity(), withRadii};
  // A count of zero makes Box2D start afresh; it would take anything else for the result of an
  // earlier call.
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output;
}

std::optional<Impact> SweepConvex(const Convex& mover, Vec2 travel, const Convex& obstacle) {
  const Hull moving(mover), standing(obstacle);
  // Measured without radii, as the direction between cores is still known when the rounded rims
  // touch or slightly overlap. Two circles of radius 0.5 with centres 3 apart leave a gap of 2.
  const b2DistanceOutput cores = Separation(standing, moving, false);
  const float gap = cores.distance - mover.radius - obstacle.radius;
  if (gap < kCastMargin) {
    // Cores that meet give no direction for a normal, and a gap below minus the margin means the
    // mover is already inside.
    if (cores.distance < kTouching || gap < -kCastMargin) return std::nullopt;
    const Vec2 normal = FromBox2d(cores.pointB - cores.pointA).Normalized();
    // The way must lead into the surface by more than about half a degree; sliding along it or
    // leaving is no hit.
    if (Dot(normal, travel.Normalized()) > -0.01f) return std::nullopt;
    return Impact{0, FromBox2d(cores.pointA) + normal * obstacle.radius, normal};
  }
  const b2ShapeCastInput input{standing.proxy, moving.proxy, Identity(), Identity(),
                               ToBox2d(travel)};
  b2ShapeCastOutput output;
  if (!b2ShapeCast(&output, &input)) return std::nullopt;
  return Impact{output.lambda, FromBox2d(output.point), FromBox2d(output.normal)};
}

// Narrows in on where the two come nearest as the mover goes along the travel: the distance
// between two convex shapes, one moving in a straight line, falls and then rises, with no other
// dip.
bool MeetsConvex(const Convex& mover, Vec2 travel, const Convex& obstacle) {
  const Hull standing(obstacle);
  const auto gapAt = [&](float fraction) {
    Convex moved = mover;
    for (int i = 0; i < moved.count; ++i) moved.points[i] += travel * fraction;
    return Separation(Hull(moved), standing, true).distance;
  };
  constexpr int kThirdings = 30;
  float low = 0, high = 1;
  for (int i = 0; i < kThirdings; ++i) {
    // Each round drops the third that cannot hold the lowest gap: with it at 0.2, the gap at 1/3
    // is below that at 2/3, so high becomes 2/3. Thirty rounds leave about 5 millionths of the
    // travel.
    const float a = low + (high - low) / 3, b = high - (high - low) / 3;
    const float gapA = gapAt(a), gapB = gapAt(b);
    if (std::min(gapA, gapB) < kTouching) return true;
    if (gapA < gapB)
      high = b;
    else
      low = a;
  }
  // The rounds sample only inside the range, so a touch at the very start or end is looked for
  // here.
  return gapAt(low) < kTouching || gapAt(high) < kTouching;
}

bool IsEar(const std::vector<Vec2>& outline, Vec2 a, Vec2 b, Vec2 c) {
  // A straight or inward corner is no ear.
  if (Cross(b - a, c - b) <= 0) return false;
  return std::ranges::none_of(outline, [&](Vec2 p) {
    // Compared by value, so a repeat of a corner elsewhere in the outline does not block the ear.
    return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
           Cross(a - c, p - c) >= 0;
  });
}

}  // namespace

Convex CircleAt(Vec2 center, float radius) { return {{center}, 1, radius}; }

Convex BoxAt(const Affine& toWorld, const Box& box) {
  return {{toWorld.Point(box.min), toWorld.Point({box.max.x, box.min.y}), toWorld.Point(box.max),
           toWorld.Point({box.min.x, box.max.y})},
          4};
}

Shape Triangulate(std::span<const Vec2> outline) {
  std::vector<Vec2> rest(outline.begin(), outline.end());
  float area = 0;
  // Twice the signed area: the clockwise square (0,0), (0,1), (1,1), (1,0) gives -2 and is
  // reversed, as IsEar expects left turns.
  for (size_t i = 0; i < rest.size(); ++i) area += Cross(rest[i], rest[(i + 1) % rest.size()]);
  if (area < 0) std::ranges::reverse(rest);

  Shape triangles;
  for (size_t i = 0; rest.size() >= 3 && i < rest.size();) {
    const size_t count = rest.size();
    const Vec2 a = rest[(i + count - 1) % count], b = rest[i], c = rest[(i + 1) % count];
    if (IsEar(rest, a, b, c)) {
      triangles.push_back({{a, b, c}, 3});
      rest.erase(rest.begin() + static_cast<ptrdiff_t>(i));
      // Cutting changes the neighbours, so corners refused before are tried again. A full round
      // without an ear ends the loop.
      i = 0;
    } else {
      ++i;
    }
  }
  return triangles;
}

Box BoundsOf(std::span<const Convex> shape) {
  // Starts from a real point, as an empty box at the origin would stretch the bounds to it.
  Box bounds{shape.front().points[0], shape.front().points[0]};
  for (const Convex& convex : shape) {
    for (Vec2 point : std::span(convex.points.data(), convex.count)) {
      bounds.min = {std::min(bounds.min.x, point.x - convex.radius),
                    std::min(bounds.min.y, point.y - convex.radius)};
      bounds.max = {std::max(bounds.max.x, point.x + convex.radius),
                    std::max(bounds.max.y, point.y + convex.radius)};
    }
  }
  return bounds;
}

bool Overlap(std::span<const Convex> a, std::span<const Convex> b) {
  for (const Convex& first : a) {
    const Hull hull(first);
    for (const Convex& second : b)
      if (Separation(hull, Hull(second), true).distance < kTouching) return true;
  }
  return false;
}

std::optional<Impact> Sweep(std::span<const Convex> mover, Vec2 travel,
                            std::span<const Convex> obstacle) {
  std::optional<Impact> first;
  for (const Convex& moving : mover) {
    for (const Convex& standing : obstacle) {
      const auto impact = SweepConvex(moving, travel, standing);
      // On a tie the pair found first stays.
      if (impact && (!first || impact->fraction < first->fraction)) first = impact;
    }
  }
  return first;
}

bool MeetsOnTheWay(std::span<const Convex> mover, Vec2 travel, std::span<const Convex> obstacle) {
  for (const Convex& moving : mover) {
    for (const Convex& standing : obstacle)
      if (MeetsConvex(moving, travel, standing)) return true;
  }
  return false;
}

Vec2 NearestPoint(const Shape& shape, Vec2 point) {
  const Hull probe(CircleAt(point, 0));
  Vec2 nearest = point;
  float least = std::numeric_limits<float>::max();
  for (const Convex& convex : shape) {
    // The shape goes first, so pointA lies on its rim, radius included: for a unit circle at the
    // origin and the point (3,0) it is (1,0).
    const b2DistanceOutput separation = Separation(Hull(convex), probe, true);
    if (separation.distance < kTouching) return point;
    if (separation.distance < least) {
      least = separation.distance;
      nearest = FromBox2d(separation.pointA);
    }
  }
  return nearest;
}

}  // namespace engine

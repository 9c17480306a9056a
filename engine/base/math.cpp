/*
 * Arithmetic on angles in degrees, vectors, boxes and affine transforms. Repeat wraps angles into
 * one turn, and SinDegrees builds on it to be exact at quarter turns, which CosDegrees and the
 * rotations inherit. An Affine holds where the three axes go in x, y and z, and its offset in
 * origin; Rotation, Pose, Inverse and Angles all depend on that layout.
 */
#include "engine/base/math.h"

#include <array>
#include <limits>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;

float Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross3(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Rounds away the noise of the trigonometry, so that whole angles come back whole.
float TidyDegrees(float radians) {
  // Keeps three decimals and wraps into 0 up to 360: -89.99999 degrees becomes -90, then 270.
  return Repeat(std::round(radians * kRadToDeg * 1000) / 1000, 360);
}

}  // namespace

// At 1000 the allowance is about 0.001. The second term lets two zeros pass the strict comparison.
bool Approximately(float a, float b) {
  // Relative to the larger of the two, and near zero no wider than a few of the smallest floats.
  return std::abs(b - a) < std::max(kTiny * std::max(std::abs(a), std::abs(b)),
                                    8 * std::numeric_limits<float>::denorm_min());
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }

float Repeat(float value, float length) {
  if (value >= 0 && value < length) return value;
  const float wrapped = value - std::floor(value / length) * length;
  // Adding a length to a tiny negative value can round to the length itself, which must not be
  // returned: -1e-9 with 360 gives 360, so 0. NaN and a zero length end here as 0 too.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// The shorter way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is 340 and
// so -20.
float DeltaAngle(float from, float to) {
  const float turn = Repeat(to - from, 360);
  return turn > 180 ? turn - 360 : turn;
}

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + (to > from ? maxStep : -maxStep);
}

float SinDegrees(float degrees) {
  const float angle = Repeat(degrees, 360);
  // A float cannot hold pi exactly, so std::sin would leave a small remainder at these angles.
  if (angle == 0 || angle == 180) return 0;
  if (angle == 90) return 1;
  if (angle == 270) return -1;
  return std::sin(angle * kDegToRad);
}

float CosDegrees(float degrees) { return SinDegrees(degrees + 90); }

Vec2 Vec2::Normalized() const {
  const float length = Length();
  // Too short a vector gives zero, which avoids dividing by nearly nothing.
  return length > kTiny ? *this / length : Vec2();
}

Vec2 Vec2::Rotated(float degrees) const {
  const float sin = SinDegrees(degrees), cos = CosDegrees(degrees);
  return {x * cos - y * sin, x * sin + y * cos};
}

Vec3 Vec3::Normalized() const {
  const float length = Length();
  return length > kTiny ? *this / length : Vec3();
}

float SignedAngle(Vec2 from, Vec2 to) {
  return std::atan2(Cross(from, to), Dot(from, to)) * kRadToDeg;
}

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
  return Distance(from, to) <= maxStep ? to : from + (to - from).Normalized() * maxStep;
}

Box Box::Including(Vec2 point) const {
  return {{std::min(min.x, point.x), std::min(min.y, point.y)},
          {std::max(max.x, point.x), std::max(max.y, point.y)}};
}

Box Box::Including(const Box& other) const { return Including(other.min).Including(other.max); }

// Boxes that do not meet give a min above the max: 0 to 1 and 2 to 3 give 2 to 1.
Box Box::Intersection(const Box& other) const {
  return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
          {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

Box Box::Grown(float margin) const {
  return {min - Vec2(margin, margin), max + Vec2(margin, margin)};
}

Vec2 Box::ClosestPoint(Vec2 point) const {
  return {Clamp(point.x, min.x, max.x), Clamp(point.y, min.y, max.y)};
}

Affine Affine::Rotation(Vec3 angles) {
  const float sz = SinDegrees(angles.z), cz = CosDegrees(angles.z);
  const Affine aboutZ{{cz, sz, 0}, {-sz, cz, 0}, {0, 0, 1}};
  if (angles.x == 0 && angles.y == 0) return aboutZ;
  const float sx = SinDegrees(angles.x), cx = CosDegrees(angles.x);
  const float sy = SinDegrees(angles.y), cy = CosDegrees(angles.y);
  const Affine aboutX{{1, 0, 0}, {0, cx, sx}, {0, -sx, cx}};
  const Affine aboutY{{cy, 0, -sy}, {0, 1, 0}, {sy, 0, cy}};
  // Turns about z first, then x, then y. Angles takes the turns apart on the strength of this
  // order.
  return aboutY * aboutX * aboutZ;
}

Affine Affine::Pose(Vec3 position, Vec3 angles, Vec3 scale) {
  const Affine turn = Rotation(angles);
  // Scaling each turned axis by its own factor means that the scale acts before the turn.
  return {turn.x * scale.x, turn.y * scale.y, turn.z * scale.z, position};
}

// Each side of the result sums what both sides of the box add along it: a 2 by 1 box turned by 90
// degrees becomes 1 by 2.
Box Affine::Bounds(const Box& box) const {
  const Vec2 center = Point(box.Center()), size = box.Size();
  return Box::Around(center, {std::abs(x.x * size.x) + std::abs(y.x * size.y),
                              std::abs(x.y * size.x) + std::abs(y.y * size.y)});
}

Affine Affine::Inverse() const {
  // Divided by the determinant, these cross products are the rows of the inverse.
  std::array rows{Cross3(y, z), Cross3(z, x), Cross3(x, y)};
  const float determinant = Dot3(x, rows[0]);
  if (std::abs(determinant) > 1e-20f) {
    for (Vec3& row : rows) row = row / determinant;
  } else {
    // Flat in some direction: undo each of the remaining axes by projecting on it.
    rows = {x, y, z};
    // An axis of length 2 gives a row of length 0.5; an axis of no length gives a zero row.
    for (Vec3& row : rows) row = Dot3(row, row) > 1e-20f ? row / Dot3(row, row) : Vec3();
  }
  // An Affine stores columns, so the rows are transposed here.
  Affine inverse{{rows[0].x, rows[1].x, rows[2].x},
                 {rows[0].y, rows[1].y, rows[2].y},
                 {rows[0].z, rows[1].z, rows[2].z}};
  // Carries the old origin back to zero, which needs the inverted axes to be in place.
  inverse.origin = -inverse.Direction(origin);
  return inverse;
}

Vec3 Affine::Angles() const {
  // Takes the axes to be of unit length. Rounding can push the sine slightly past 1, where asin
  // would give NaN, hence the clamp.
  const float pitch = TidyDegrees(std::asin(Clamp(-z.y, -1, 1)));
  // Looking straight up or down, the turns about y and z are the same turn.
  if (std::abs(z.y) > 1 - kTiny) return {pitch, TidyDegrees(std::atan2(-x.z, x.x)), 0};
  return {pitch, TidyDegrees(std::atan2(z.x, z.z)), TidyDegrees(std::atan2(x.y, y.y))};
}

}  // namespace engine

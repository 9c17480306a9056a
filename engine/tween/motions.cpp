/*
 * Gives the values of jumps, paths and wobbles between the ends that PropertyNode settles. A jump
 * adds arcs to the straight way; a path is laid out by Plan as a line with distances, which
 * ValueAt then looks up. A wobble goes through offsets made beforehand by PunchOffsets or
 * ShakeOffsets, and its own constructor adds the zeros at both ends.
 */
#include "engine/tween/motions.h"

#include <algorithm>

#include "engine/base/random.h"

namespace engine {
namespace {

constexpr int kPiecesPerSpan = 16;

// Goes from a at t = 0 to b at t = 1. The outer two points only bend it: the slope at a is (b -
// before) / 2.
Channels CatmullRom(Channels before, Channels a, Channels b, Channels after, float t) {
  const Channels square = before * 2 - a * 5 + b * 4 - after;
  const Channels cube = (a - b) * 3 + after - before;
  return a + ((b - before) + (square + cube * t) * t) * (t / 2);
}

std::vector<Channels> Smoothed(const std::vector<Channels>& points) {
  std::vector<Channels> line;
  const size_t last = points.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    // The first and last spans have no point beyond them, so the end point stands in for it.
    const Channels before = points[i == 0 ? 0 : i - 1];
    const Channels after = points[std::min(i + 2, last)];
    // Stops short of t = 1, because the next span begins with that point. Two points give 16
    // pieces and the last point, 17 in all.
    for (float piece = 0; piece < kPiecesPerSpan; ++piece)
      line.push_back(CatmullRom(before, points[i], points[i + 1], after, piece / kPiecesPerSpan));
  }
  line.push_back(points.back());
  return line;
}

// Of the legs of a wobble, the last is the way home.
int LegCount(float duration, int vibrato) {
  // At least one leg out and one home. A vibrato of 10 over 0.55 seconds gives 5 legs, the
  // fraction being cut off.
  return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

// Fades evenly: of 5 legs, leg 0 keeps 1, leg 1 keeps 0.8 and leg 3 keeps 0.4.
float Remaining(int leg, int legs) {
  return 1 - static_cast<float>(leg) / static_cast<float>(legs);
}

}  // namespace

JumpNode::JumpNode(Ref<Owner> owner, TweenProperty property, Vec3 to, float height, int jumps,
                   float duration)
    : PropertyNode(std::move(owner), std::move(property), Channels(to), duration),
      _height(height),
      _jumps(std::max(jumps, 1)) {
  timing.ease = Ease::Linear;
}

Channels JumpNode::ValueAt(Channels from, Channels to, float progress) const {
  // The fraction of the current jump. Progress 1 gives 0, so the last jump lands on the end.
  const float arc = std::fmod(Clamp01(progress) * static_cast<float>(_jumps), 1.f);
  Channels value = Blend(from, to, progress);
  // The parabola peaks at 1 for arc = 0.5: with two jumps, progress 0.25 is at full height.
  value.y += _height * 4 * arc * (1 - arc);
  return value;
}

PathNode::PathNode(Ref<Owner> owner, TweenProperty property, const List<Vec3>& points,
                   PathType type, float duration)
    : PropertyNode(std::move(owner), std::move(property), Channels(points.back()), duration),
      _waypoints(points.begin(), points.end()),
      _type(type) {}

float PathNode::Plan(Channels from, Channels to) {
  const Channels shift = to - _waypoints.back();  // zero unless the tween is relative
  _line = {from};
  // Points that repeat the one before are dropped, or they would bend the smoothed line. If none
  // is left, the line is the start alone, its length is 0 and ValueAt gives the end.
  for (Channels point : _waypoints)
    if ((point + shift - _line.back()).Length() > 1e-5f) _line.push_back(point + shift);
  if (_type == PathType::CatmullRom) _line = Smoothed(_line);

  _distances = {0};
  for (size_t i = 1; i < _line.size(); ++i)
    _distances.push_back(_distances.back() + (_line[i] - _line[i - 1]).Length());
  return _distances.back();
}

Channels PathNode::ValueAt(Channels from, Channels to, float progress) const {
  // Not yet laid out, as a step of a sequence still to come whose end is asked for.
  if (_distances.empty()) return progress >= 1 ? to : from;
  const float distance = std::max(progress, 0.f) * _distances.back();
  // The first point farther along than the distance, so the piece before it is longer than zero.
  // With distances 0, 3, 7 and progress 0.5, 3.5 falls in the second piece, 0.125 of the way
  // along.
  const size_t next = std::ranges::upper_bound(_distances, distance) - _distances.begin();
  // Progress beyond 1 ends up here too: an ease that overshoots stays at the end of the path.
  if (next == _line.size()) return to;
  const float piece = _distances[next] - _distances[next - 1];
  return Blend(_line[next - 1], _line[next], (distance - _distances[next - 1]) / piece);
}

WobbleNode::WobbleNode(Ref<Owner> owner, TweenProperty property, std::vector<Channels> offsets,
                       Pace pace, float duration)
    : PropertyNode(std::move(owner), std::move(property), {}, duration),
      _offsets(std::move(offsets)),
      _pace(pace) {
  _offsets.insert(_offsets.begin(), Channels());
  _offsets.emplace_back();
  timing.ease = Ease::Linear;
  // Relative to an end of zero, so the tween ends where it began.
  SetRelative();
}

Channels WobbleNode::ValueAt(Channels from, Channels, float progress) const {
  if (progress <= 0 || progress >= 1) return from;
  const auto legs = static_cast<float>(_offsets.size() - 1);
  // Slowing down, the legs last 1, 2, 3... units of time, so leg n begins at n(n + 1) / 2.
  const float position = _pace == Pace::Slowing
                             ? (std::sqrt(1 + 4 * progress * legs * (legs + 1)) - 1) / 2
                             : progress * legs;
  // Rounding may bring the position up to legs, and then index + 1 would be past the last offset.
  const float leg = std::min(std::floor(position), legs - 1);
  const auto index = static_cast<size_t>(leg);
  return from + Blend(_offsets[index], _offsets[index + 1], Eased(Ease::OutSine, position - leg));
}

std::vector<Channels> PunchOffsets(Vec3 amount, float duration, int vibrato, float elasticity) {
  std::vector<Channels> offsets;
  const int legs = LegCount(duration, vibrato);
  // One offset fewer than legs, since the last leg goes to the zero that WobbleNode adds.
  for (int leg = 0; leg < legs - 1; ++leg) {
    // Elasticity scales only the swings backwards. With 4 legs and 0.5, the offsets are 1, -0.375
    // and 0.5 times the amount.
    const float side = leg % 2 == 0 ? 1 : -Clamp01(elasticity);
    offsets.push_back(Channels(amount) * (side * Remaining(leg, legs)));
  }
  return offsets;
}

std::vector<Channels> ShakeOffsets(Vec2 strength, float duration, ShakeStyle style) {
  std::vector<Channels> offsets;
  const int legs = LegCount(duration, style.vibrato);
  // A shake along one axis would lose the jolts that point across it.
  const bool oneAxis = strength.x == 0 || strength.y == 0;
  float degrees = Random::Range(0.f, 360.f);
  for (int leg = 0; leg < legs - 1; ++leg) {
    const float radians = degrees * kDegToRad;
    const float side = leg % 2 == 0 ? 1 : -1;
    // On one axis the jolts just change sides at full strength; the other component is multiplied
    // by zero.
    const Vec2 way = oneAxis ? Vec2(side, side) : Vec2(std::cos(radians), std::sin(radians));
    const float reach = style.fadeOut ? Remaining(leg, legs) : 1;
    offsets.push_back(Channels(way.x * strength.x, way.y * strength.y, 0, 0) * reach);
    // Each jolt points roughly opposite to the one before, off by at most the randomness in
    // degrees.
    degrees += 180 + Random::Range(-style.randomness, style.randomness);
  }
  return offsets;
}

}  // namespace engine

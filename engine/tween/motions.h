#pragma once

#include <vector>

#include "engine/tween/property_node.h"
#include "engine/tween/tweening.h"

// The tweens that do not go straight.
namespace engine {

class JumpNode final : public PropertyNode {
 public:
  JumpNode(Ref<Owner> owner, TweenProperty property, Vec3 to, float height, int jumps,
           float duration);

 private:
  Channels ValueAt(Channels from, Channels to, float progress) const override;

  float _height;
  int _jumps;
};

class PathNode final : public PropertyNode {
 public:
  // `points` is not empty.
  PathNode(Ref<Owner> owner, TweenProperty property, const List<Vec3>& points, PathType type,
           float duration);

 private:
  float Plan(Channels from, Channels to) override;
  Channels ValueAt(Channels from, Channels to, float progress) const override;

  std::vector<Channels> _waypoints;
  PathType _type;
  std::vector<Channels> _line;    // the way as short straight pieces
  std::vector<float> _distances;  // along it, to each of its points
};

enum class Pace { Even, Slowing };

// Visits a list of offsets from the start and comes back to it: a punch or a shake.
class WobbleNode final : public PropertyNode {
 public:
  WobbleNode(Ref<Owner> owner, TweenProperty property, std::vector<Channels> offsets, Pace pace,
             float duration);

 private:
  Channels ValueAt(Channels from, Channels to, float progress) const override;

  std::vector<Channels> _offsets;  // from zero to zero
  Pace _pace;
};

std::vector<Channels> PunchOffsets(Vec3 amount, float duration, int vibrato, float elasticity);
std::vector<Channels> ShakeOffsets(Vec2 strength, float duration, ShakeStyle style);

}  // namespace engine

#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// How far a bone or a picture is from its place of rest.
struct BonePose {
  float x = 0, y = 0, angle = 0;
  float scaleX = 1, scaleY = 1, alpha = 1;

  static BonePose Between(const BonePose& from, const BonePose& to, float share);
};

// A place within a parent.
struct Placement {
  Vec2 at;
  float angle = 0;
  Vec2 scale{1, 1};

  Affine Posed(const BonePose& pose) const;
};

// The values that one channel of a pose goes through, evenly spaced in time.
struct Track {
  std::string bone;
  float BonePose::* channel = &BonePose::angle;
  std::vector<float> values;
};

struct Keyframes {
  std::vector<Track> tracks;
  float period = 1;
  bool loop = true;
  // A smooth loop returns from its last value to its first; a linear one jumps there.
  bool linear = false;

  // `cycles` counts periods. Without a loop, the last value is held.
  float Sample(std::span<const float> values, float cycles) const;
};

}  // namespace engine

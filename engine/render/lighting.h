#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace engine {

// The light that falls on something. Colours may exceed 1; their alpha means nothing.
struct Lighting {
  struct Lamp {
    Vec2 position;
    float innerRadius, outerRadius;
    Color color;

    bool operator==(const Lamp&) const = default;
  };

  Color ambient;
  std::vector<Lamp> lamps;

  Color At(Vec2 worldPoint) const;
  bool IsEvenOver(const Box& worldBox) const;

  bool operator==(const Lighting&) const = default;
};

}  // namespace engine

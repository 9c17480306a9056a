#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"

namespace bench {

// One thing's way back and forth.
struct Route {
  engine::Vec2 from, to;
  float seconds;

  // Where a tween with the default ease would have it.
  engine::Vec2 At(float time) const;
};

// Short routes spread over the area; the same ones every time.
std::vector<Route> MakeRoutes(int count, const engine::Box& area);

// The CPU seconds that the frames take, after a few to warm up.
double TimeFrames(int frames, const std::function<void(int frame)>& run);

}  // namespace bench

/*
 * Gives benchmarks repeatable motion and a timer that leaves warm-up frames out of its result.
 */
#include "tools/bench/workload.h"

#include <ctime>

#include "engine/base/random.h"

namespace bench {

using namespace engine;

Vec2 Route::At(float time) const {
  // With seconds at 2, time 1 leaves 0.5 remaining, so three quarters of the way is done; time 2
  // arrives, and time 4 is back at the start.
  const float remaining = std::abs(Repeat(time / seconds, 2) - 1);
  return Lerp(from, to, 1 - remaining * remaining);
}

std::vector<Route> MakeRoutes(int count, const Box& area) {
  // Restarts the shared generator, so other draws from it are affected too.
  Random::Seed(1);
  std::vector<Route> routes;
  for (int i = 0; i < count; ++i) {
    const Vec2 from = area.min + area.Size() * Vec2{Random::Value(), Random::Value()};
    const Vec2 to = area.ClosestPoint(from + Random::InsideUnitCircle() * 2);
    routes.push_back({from, to, Random::Range(1.f, 2.f)});
  }
  return routes;
}

double TimeFrames(int frames, const std::function<void(int frame)>& run) {
  constexpr int kWarmUpFrames = 3;
  for (int frame = 0; frame < kWarmUpFrames; ++frame) run(frame);
  const std::clock_t start = std::clock();
  // Numbering continues from the warm-up: the first timed frame is 3.
  for (int frame = 0; frame < frames; ++frame) run(kWarmUpFrames + frame);
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

}  // namespace bench

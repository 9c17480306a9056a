#include "game/level/clear_spot.h"

#include <cmath>

#include "engine/base/list.h"

namespace pondero {
namespace {

constexpr float kStep = 0.1f;
// Overlaps that differ by less than this are the same to the eye.
constexpr float kSameArea = 0.01f;

float HiddenBy(const Box& mark, std::span<const Thing> things) {
  float hidden = 0;
  for (const Thing& thing : things) hidden += AreaOf(mark.Intersection(thing.box)) * thing.weight;
  return hidden;
}

// Steps of about kStep from `from` to `to`, both included.
List<float> Steps(float from, float to) {
  if (to <= from) return {(from + to) / 2};
  const int count = static_cast<int>(std::ceil((to - from) / kStep));
  List<float> steps;
  for (int i = 0; i <= count; ++i) steps.push_back(Lerp(from, to, static_cast<float>(i) / count));
  return steps;
}

}  // namespace

float AreaOf(const Box& box) { return box.IsEmpty() ? 0 : box.Width() * box.Height(); }

Vec2 ClearSpot(std::span<const Thing> things, Box area, Vec2 size, Vec2 preferred) {
  const Box centres{area.min + size / 2, area.max - size / 2};
  List<float> xs = Steps(centres.min.x, centres.max.x), ys = Steps(centres.min.y, centres.max.y);
  const Vec2 home = centres.IsEmpty() ? centres.Center() : centres.ClosestPoint(preferred);
  xs.push_back(home.x);
  ys.push_back(home.y);

  Vec2 best = home;
  float bestHidden = HiddenBy(Box::Around(home, size), things);
  float bestDistance = (home - preferred).LengthSquared();
  // A thing beside a column of spots adds nothing to what any of them hides, not even a rounding,
  // so each column looks only at those that reach into it.
  List<Thing> inColumn;
  for (const float x : xs) {
    const Box column = Box::Around({x, 0}, size);
    inColumn.clear();
    for (const Thing& thing : things) {
      if (std::min(column.max.x, thing.box.max.x) > std::max(column.min.x, thing.box.min.x)) {
        inColumn.push_back(thing);
      }
    }
    for (const float y : ys) {
      const Vec2 spot{x, y};
      const float hidden = HiddenBy(Box::Around(spot, size), inColumn);
      const float distance = (spot - preferred).LengthSquared();
      if (hidden < bestHidden - kSameArea ||
          (hidden < bestHidden + kSameArea && distance < bestDistance)) {
        best = spot;
        bestHidden = std::min(hidden, bestHidden);
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace pondero

#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/base/math.h"

// The one source of chance: a seed gives the same run on every machine. Not for secrets.
namespace engine::Random {

void Seed(uint64_t seed);
uint64_t Bits();
// In [0, 1).
float Value();
// In [min, max); min when the range is empty.
int Range(int min, int max);
float Range(float min, float max);
Vec2 InsideUnitCircle();

template <class Items>
auto Pick(const Items& items) {
  return items.at(Range(0, static_cast<int>(std::size(items))));
}

template <class Items>
void Shuffle(Items& items) {
  for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) {
    std::swap(items[i], items[Range(0, i + 1)]);
  }
}

}  // namespace engine::Random

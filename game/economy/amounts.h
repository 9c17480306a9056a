#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pondero {

// Sums and products of amounts stop at the ends of the range: a wallet may already be full.
constexpr int Saturate(int64_t amount) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<int64_t>(amount, Limits::min(), Limits::max()));
}
constexpr int SaturatingAdd(int a, int b) { return Saturate(int64_t{a} + b); }
constexpr int SaturatingMultiply(int a, int b) { return Saturate(int64_t{a} * b); }

}  // namespace pondero

/*
 * Prints a number with decimals chosen from its power of ten: the smaller the value, the more
 * decimals.
 */
#include "tools/bench/figure.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace bench {

std::string Figure(double value) {
  constexpr int kDigits = 3;
  // Zero has no finite logarithm to turn into an int, nor have infinities and NaN.
  if (value == 0 || !std::isfinite(value)) return fmt::format("{:.0f}", value);
  // For 0.0204 this is -2, which gives four decimals; for 1234 it is 3, and the maximum stops the
  // count at none.
  const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
  return fmt::format("{:.{}f}", value, std::max(0, kDigits - 1 - magnitude));
}

}  // namespace bench

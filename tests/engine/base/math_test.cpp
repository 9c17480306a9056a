#include "engine/base/math.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// Relative to the larger value: a millionth of it, and near zero only a few of the smallest floats,
// so that a tilt of a ten-millionth of a degree still counts as a tilt.
TEST(Math, ApproximatelyIsAMillionthOfTheLargerValue) {
  constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
  const struct {
    float a, b;
    bool same;
  } cases[] = {
      {0, 0, true},
      {0, kSmallest, true},
      {0, 1e-7f, false},
      {0, -1e-40f, false},
      {1, 1.0000001f, true},
      {1, 1.00001f, false},
      {1000, 1000.0005f, true},
      {-1000, -1000.01f, false},
      {1e30f, 1.0000005e30f, true},
  };
  for (const auto& [a, b, same] : cases) {
    EXPECT_EQ(Approximately(a, b), same) << a << " " << b;
    EXPECT_EQ(Approximately(b, a), same) << b << " " << a;
  }
}

}  // namespace
}  // namespace engine

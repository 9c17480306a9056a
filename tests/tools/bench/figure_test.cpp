/*
 * Checks how a number is shortened to text.
 */
#include "tools/bench/figure.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

TEST(FigureTest, KeepsThreeSignificantDigitsAndEveryWholeOne) {
  // 34.84 loses a digit and 0.02 gains zeros to reach three, while 1234.4 keeps all four whole
  // digits.
  const std::pair<double, const char*> cases[] = {
      {0.0204, "0.0204"}, {0.02, "0.0200"}, {0.000123, "0.000123"}, {0.279, "0.279"},
      {4.06, "4.06"},     {34.84, "34.8"},  {145.2, "145"},         {1234.4, "1234"},
      {-2.5, "-2.50"},    {0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Figure(value), text) << value;
}

}  // namespace
}  // namespace bench

/*
 * Checks that a parallel loop covers its indices, also when nested or empty.
 */
#include "engine/async/parallel.h"

#include <atomic>

#include "tests/support/engine_test.h"

namespace engine {
namespace {

TEST(ParallelTest, EveryIndexRunsOnceAndACallFromAJobRunsInPlace) {
  // Atomic, as jobs may run at once; 100 outer times 3 inner calls make 300.
  std::vector<std::atomic<int>> calls(100);
  std::atomic<int> inner = 0;
  RunInParallel(100, [&](int index) {
    ++calls[static_cast<size_t>(index)];
    RunInParallel(3, [&](int) { ++inner; });
  });
  EXPECT_TRUE(std::ranges::all_of(calls, [](const auto& count) { return count == 1; }));
  EXPECT_EQ(inner, 300);
  RunInParallel(0, [](int) { ADD_FAILURE(); });
}

}  // namespace
}  // namespace engine

#include "engine/base/slab.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// Records made one after another lie one after another, each of its whole size; a record given
// back is the next one taken; and the records of a second block stay clear of the first's.
TEST(Slab, HandsOutRecordsInOrderAndReusesTheLastGivenBack) {
  constexpr size_t kSize = 24, kRounded = 32, kPerBlock = 4;
  Slab slab(kSize, kPerBlock);
  std::vector<std::byte*> taken;
  for (size_t i = 0; i < 2 * kPerBlock; ++i) {
    taken.push_back(static_cast<std::byte*>(slab.Take()));
    std::memset(taken.back(), static_cast<int>(i), kSize);
  }
  EXPECT_EQ(reinterpret_cast<uintptr_t>(taken[0]) % 64, 0u);
  for (size_t i = 1; i < kPerBlock; ++i) EXPECT_EQ(taken[i] - taken[i - 1], kRounded);
  for (size_t i = 0; i < taken.size(); ++i) {
    for (size_t j = 0; j < kSize; ++j) ASSERT_EQ(taken[i][j], std::byte(i)) << i;
  }

  slab.Give(taken[1]);
  slab.Give(taken[2]);
  EXPECT_EQ(slab.Take(), taken[2]);
  EXPECT_EQ(slab.Take(), taken[1]);
  const auto* fresh = static_cast<std::byte*>(slab.Take());
  for (const std::byte* record : taken) EXPECT_NE(fresh, record);
}

// Shared pointers made with the slab's allocator lie one after another, and one keeps its record
// while a weak pointer to it remains.
TEST(Slab, AnAllocatorForSharedPointersKeepsThemTogether) {
  struct Thing {
    int64_t a = 1, b = 2, c = 3;
  };
  const auto make = [] { return std::allocate_shared<Thing>(SlabAllocator<Thing>()); };
  auto first = make();
  const auto second = make();
  const auto* address = reinterpret_cast<const std::byte*>(first.get());
  const auto step = reinterpret_cast<const std::byte*>(second.get()) - address;
  EXPECT_GE(step, static_cast<ptrdiff_t>(sizeof(Thing)));
  EXPECT_LE(step, 64);

  const std::weak_ptr<Thing> watcher = first;
  first.reset();
  const auto third = make();
  EXPECT_NE(third.get(), static_cast<const void*>(address));
  EXPECT_EQ(third->c, 3);
}

}  // namespace
}  // namespace engine

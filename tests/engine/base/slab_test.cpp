#include "engine/base/slab.h"

#include <gtest/gtest.h>

#include <cstring>

namespace engine {
namespace {

// Records made one after another lie one after another, each of its whole size (whole cache lines
// for one larger than a line, so that each starts on one); a record given back is the next one
// taken; and the records of a second block stay clear of the first's.
TEST(Slab, HandsOutRecordsInOrderAndReusesTheLastGivenBack) {
  constexpr size_t kPerBlock = 4;
  for (const auto [size, rounded] : {std::pair<size_t, ptrdiff_t>{24, 32}, {100, 128}}) {
    SCOPED_TRACE(size);
    Slab slab(size, kPerBlock);
    std::vector<std::byte*> taken;
    for (size_t i = 0; i < 2 * kPerBlock; ++i) {
      taken.push_back(static_cast<std::byte*>(slab.Take()));
      std::memset(taken.back(), static_cast<int>(i), size);
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(taken[0]) % 64, 0u);
    for (size_t i = 1; i < kPerBlock; ++i) EXPECT_EQ(taken[i] - taken[i - 1], rounded);
    for (size_t i = 0; i < taken.size(); ++i) {
      for (size_t j = 0; j < size; ++j) ASSERT_EQ(taken[i][j], std::byte(i)) << i;
    }

    slab.Give(taken[1]);
    slab.Give(taken[2]);
    EXPECT_EQ(slab.Take(), taken[2]);
    EXPECT_EQ(slab.Take(), taken[1]);
    const auto* fresh = static_cast<std::byte*>(slab.Take());
    for (const std::byte* record : taken) EXPECT_NE(fresh, record);
  }
}

// Trimming frees just the blocks none of whose records are taken, the block still being handed
// out among them, and what was given back elsewhere is taken in the same order as before.
TEST(Slab, TrimmingFreesTheBlocksWithNothingTaken) {
  constexpr size_t kSize = 32, kPerBlock = 4;
  Slab slab(kSize, kPerBlock);
  std::vector<void*> taken;
  for (size_t i = 0; i < 3 * kPerBlock - 2; ++i) taken.push_back(slab.Take());
  EXPECT_EQ(slab.Trim(), 0u);

  // The second block all given back, two of the first, and the two handed out of the third.
  for (const size_t i : {1, 4, 5, 6, 7, 2, 8, 9}) slab.Give(taken[i]);
  EXPECT_EQ(slab.Trim(), 2 * kSize * kPerBlock);
  EXPECT_EQ(slab.Take(), taken[2]);
  EXPECT_EQ(slab.Take(), taken[1]);
  void* const fresh = slab.Take();
  for (size_t i = 0; i < 3; ++i) std::memset(slab.Take(), 1, kSize);
  EXPECT_EQ(slab.Trim(), 0u);

  for (void* record : {taken[0], taken[1], taken[2], taken[3], fresh}) slab.Give(record);
  EXPECT_EQ(slab.Trim(), kSize * kPerBlock);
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

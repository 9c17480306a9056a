#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Records of one size, taken from blocks of their own: those made one after another lie one after
// another, rather than each in a heap chunk of its own among whatever was made in between, so that
// a pass over many reads memory in order. A record given back is the next one taken. A block
// stays until it is trimmed with none of its records taken. Under the address sanitizer, a record
// that is not taken is poisoned.
class Slab {
 public:
  Slab(size_t size, size_t perBlock);
  ~Slab();
  Slab(const Slab&) = delete;
  Slab& operator=(const Slab&) = delete;

  // Of the size given, aligned to 16 bytes, or to 8 if it is no larger. One larger than a cache
  // line takes whole lines, and starts on one, so that a pass that reads the first few bytes of
  // each reads no more lines than it must.
  void* Take();
  void Give(void* record);
  // Frees the blocks none of whose records are taken; the records given back in the others are
  // taken in the same order as before. Returns the bytes freed. Each slab keeps as many blocks as
  // its records once came to at the most, and a level that makes many things of a size that
  // others do not would leave its blocks behind it, level after level.
  size_t Trim();
  // Trims every slab there is.
  static size_t TrimAll();

 private:
  struct Free {
    Free* next;
  };
  struct BlockDeleter {
    void operator()(std::byte* block) const;
  };

  const size_t _size, _perBlock;
  // The records are mostly the main thread's, but one may be made or let go of anywhere.
  std::mutex _mutex;
  std::vector<std::unique_ptr<std::byte, BlockDeleter>> _blocks;
  std::byte *_next = nullptr, *_end = nullptr;
  Free* _free = nullptr;
};

// For std::allocate_shared: each T, with its count, from a slab for its size, made on first use
// and never destroyed, as a handle may be let go of while the program ends.
template <class T>
struct SlabAllocator {
  using value_type = T;
  static constexpr size_t kPerBlock = 1024;

  SlabAllocator() = default;
  template <class U>
  SlabAllocator(const SlabAllocator<U>&) {}

  T* allocate(size_t count) {
    if (count != 1) return std::allocator<T>().allocate(count);
    return static_cast<T*>(TheSlab().Take());
  }
  void deallocate(T* record, size_t count) {
    if (count != 1) return std::allocator<T>().deallocate(record, count);
    TheSlab().Give(record);
  }
  template <class U>
  bool operator==(const SlabAllocator<U>&) const {
    return true;
  }

 private:
  static_assert(alignof(T) <= 16);
  static Slab& TheSlab() {
    static Slab* const slab = new Slab(sizeof(T), kPerBlock);
    return *slab;
  }
};

}  // namespace engine

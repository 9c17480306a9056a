#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// What the broad phase is told of one collider in a step.
struct Extent {
  Box box;
  uint8_t layer = 0;  // below 32
  bool present = false;
};

// By layer: bit n for each layer n that the layer touches.
using LayerTouches = std::array<uint32_t, 32>;

// Two extents that may touch, by their indices, the lower first.
using Candidate = std::pair<uint32_t, uint32_t>;

// Finds the boxes that overlap, by square cells of a fixed size. A box that is small beside a cell
// is filed under the cell of its lower corner, so that the small ones that it overlaps are filed
// under that cell or its eight neighbours; a larger one is compared with every other. All that it
// reads lies in one array, and the cells are filed afresh in each step, so nothing of theirs can go
// out of date.
class BroadPhase {
 public:
  static constexpr float kCellSize = 2;
  // Wider or higher, a box is large.
  static constexpr float kSmall = kCellSize * 3 / 4;

  // Each two present extents whose boxes overlap, edges included, and whose layers touch: in order
  // of the lower index, then of the higher.
  void FindPairs(std::span<const Extent> extents, const LayerTouches& touches,
                 std::vector<Candidate>& pairs);
  // Frees the lists, which each search fills afresh; the bytes that they took.
  size_t Trim();

 private:
  // A small extent, filed under the cell of its lower corner, which a hashed bucket works out
  // again: the entries are filed anywhere, and fewer bytes are fewer lines. The index takes the
  // upper 24 bits, far more than there are colliders, and the layer the lower 8.
  struct Entry {
    uint32_t Index() const { return indexAndLayer >> 8; }
    uint32_t Layer() const { return indexAndLayer & 0xff; }

    Box box;
    uint32_t indexAndLayer;
  };

  bool Touch(const Extent& a, const Extent& b) const;
  uint32_t Bucket(int32_t x, int32_t y) const;
  void File(std::span<const Extent> extents);
  void FindNear(std::span<const Extent> extents, const Extent& extent, uint32_t index);
  // Adds the pairs of the extent with those of the entries that touch it and come after it.
  void Gather(const Extent& extent, uint32_t index, uint32_t begin, uint32_t end, int32_t x,
              int32_t y);
  void PairNeighbours();
  // Adds the pairs of the entry with those of the entries that touch it, whatever comes first.
  void Pair(const Entry& entry, uint32_t begin, uint32_t end);
  void Room(size_t more);

  // A small extent's cell, worked out once: filing reads these twice, and the extent once more.
  struct Small {
    uint32_t index;
    int32_t x, y;
  };

  LayerTouches _touches{};
  std::vector<Small> _small;
  std::vector<Entry> _entries;    // by bucket
  std::vector<uint32_t> _starts;  // of each bucket's entries
  std::vector<uint32_t> _large;
  std::vector<Candidate> _found;  // the first so many, in no order
  size_t _count = 0;
  std::vector<uint32_t> _firsts;
  // The buckets are the cells between these, row by row, or else a hash of the cell.
  int32_t _left = 0, _bottom = 0, _right = 0, _top = 0;
  bool _hashed = false;
  uint32_t _mask = 0;
};

}  // namespace engine

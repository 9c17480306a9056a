#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/base/shrink.h"

namespace engine {
namespace {

// Cells beyond this are all one: a box out there is far from everything, and the number fits.
constexpr float kFarthestCell = 1 << 24;
// How many entries ahead filing asks for the place of the next.
constexpr size_t kAhead = 16;

// Exact: halving a float rounds nothing.
int32_t CellOf(float coordinate) {
  float cell = coordinate * (1 / BroadPhase::kCellSize);
  if (!(cell >= -kFarthestCell)) cell = -kFarthestCell;  // and what is not a number
  if (cell > kFarthestCell) cell = kFarthestCell;
  const auto whole = static_cast<int32_t>(cell);
  return static_cast<float>(whole) > cell ? whole - 1 : whole;
}

bool IsSmall(const Box& box) {
  return box.Width() <= BroadPhase::kSmall && box.Height() <= BroadPhase::kSmall;
}

}  // namespace

bool BroadPhase::Touch(const Extent& a, const Extent& b) const {
  return (_touches[a.layer] >> b.layer & 1) != 0 && a.box.Overlaps(b.box);
}

uint32_t BroadPhase::Bucket(int32_t x, int32_t y) const {
  if (!_hashed) {
    return static_cast<uint32_t>(y - _bottom) * static_cast<uint32_t>(_right - _left + 1) +
           static_cast<uint32_t>(x - _left);
  }
  const uint32_t hash =
      static_cast<uint32_t>(x) * 0x9e3779b1u ^ static_cast<uint32_t>(y) * 0x85ebca77u;
  return (hash ^ hash >> 15) & _mask;
}

size_t BroadPhase::Trim() {
  _small.clear();
  _entries.clear();
  _starts.clear();
  _large.clear();
  _found.clear();
  _firsts.clear();
  return ShrinkToFit(_small, _entries, _starts, _large, _found, _firsts);
}

// Laid out as a grid, each cell is compared with itself, with the next in its row and with the
// three above those, so that each two neighbouring cells meet once; hashed, each small extent looks
// for its neighbours, in the order in which they are filed, so that one looks where the last did.
// The pairs are then sorted.
void BroadPhase::FindPairs(std::span<const Extent> extents, const LayerTouches& touches,
                           std::vector<Candidate>& pairs) {
  _touches = touches;
  File(extents);
  _count = 0;
  if (_hashed) {
    for (const Entry& entry : _entries)
      FindNear(extents, {entry.box, static_cast<uint8_t>(entry.Layer()), true}, entry.Index());
    for (const uint32_t index : _large) FindNear(extents, extents[index], index);
  } else {
    PairNeighbours();
    // Each large one with every small one, and with each large one after it.
    for (const uint32_t index : _large) {
      const Extent& extent = extents[index];
      for (size_t other = 0; other < extents.size(); ++other) {
        const Extent& candidate = extents[other];
        if (!candidate.present || (other <= index && !IsSmall(candidate.box)) ||
            !Touch(extent, candidate))
          continue;
        Room(1);
        _found[_count++] = std::minmax(index, static_cast<uint32_t>(other));
      }
    }
  }

  // By the first, by counting, and then by the second among those of one first.
  _firsts.assign(extents.size() + 1, 0);
  for (size_t p = 0; p < _count; ++p) ++_firsts[_found[p].first + 1];
  for (size_t i = 1; i < _firsts.size(); ++i) _firsts[i] += _firsts[i - 1];
  pairs.resize(_count);
  for (size_t p = 0; p < _count; ++p) pairs[_firsts[_found[p].first]++] = _found[p];
  for (size_t i = 1; i < pairs.size(); ++i) {
    for (size_t j = i; j > 0 && pairs[j - 1] > pairs[j]; --j) std::swap(pairs[j - 1], pairs[j]);
  }
}

// Sorts the small extents by bucket, and within each by index.
void BroadPhase::File(std::span<const Extent> extents) {
  _small.clear();
  _large.clear();
  _left = _bottom = std::numeric_limits<int32_t>::max();
  _right = _top = std::numeric_limits<int32_t>::min();
  for (size_t i = 0; i < extents.size(); ++i) {
    const Extent& extent = extents[i];
    if (!extent.present) continue;
    if (!IsSmall(extent.box)) {
      _large.push_back(static_cast<uint32_t>(i));
      continue;
    }
    const Small small{static_cast<uint32_t>(i), CellOf(extent.box.min.x), CellOf(extent.box.min.y)};
    _small.push_back(small);
    _left = std::min(_left, small.x);
    _right = std::max(_right, small.x);
    _bottom = std::min(_bottom, small.y);
    _top = std::max(_top, small.y);
  }

  // A row of cells for each, unless they are spread far apart.
  const size_t most = 2 * _small.size() + 64;
  const int64_t cells =
      _small.empty() ? 0 : (int64_t{_right} - _left + 1) * (int64_t{_top} - _bottom + 1);
  _hashed = cells > static_cast<int64_t>(most);
  const size_t buckets = _hashed ? std::bit_ceil(most) : static_cast<size_t>(cells);
  _mask = static_cast<uint32_t>(buckets - 1);

  // Counted into the slot after next, so that filing moves each count to where its bucket ends.
  _starts.assign(buckets + 2, 0);
  for (const Small& small : _small) ++_starts[Bucket(small.x, small.y) + 2];
  for (size_t b = 2; b < _starts.size(); ++b) _starts[b] += _starts[b - 1];
  _entries.resize(_small.size());
  for (size_t s = 0, count = _small.size(); s < count; ++s) {
    // The entries go anywhere, and they have left the cache since the last step: the place of one
    // some way ahead is asked for in advance, so that many are on their way at once.
    if (s + kAhead < count) {
      const Small& ahead = _small[s + kAhead];
      __builtin_prefetch(&_entries[_starts[Bucket(ahead.x, ahead.y) + 1]], 1);
    }
    const Small& small = _small[s];
    const Extent& extent = extents[small.index];
    _entries[_starts[Bucket(small.x, small.y) + 1]++] = {extent.box,
                                                         small.index << 8 | extent.layer};
  }
}

// Adds the pairs of the extent with those after it that it touches.
void BroadPhase::FindNear(std::span<const Extent> extents, const Extent& extent, uint32_t index) {
  const Box& box = extent.box;
  if (!IsSmall(box)) {
    for (size_t other = index + 1; other < extents.size(); ++other) {
      if (!extents[other].present || !Touch(extent, extents[other])) continue;
      Room(1);
      _found[_count++] = {index, static_cast<uint32_t>(other)};
    }
    return;
  }

  // A small box that overlaps this one has its lower corner no more than a cell before it.
  int32_t x0 = CellOf(box.min.x) - 1, y0 = CellOf(box.min.y) - 1;
  int32_t x1 = CellOf(box.max.x), y1 = CellOf(box.max.y);
  if (!_hashed) {
    x0 = std::max(x0, _left);
    y0 = std::max(y0, _bottom);
    x1 = std::min(x1, _right);
    y1 = std::min(y1, _top);
  }
  for (int32_t y = y0; x0 <= x1 && y <= y1; ++y) {
    if (!_hashed) {  // the cells of a row are filed one after another
      Gather(extent, index, _starts[Bucket(x0, y)], _starts[Bucket(x1, y) + 1], x0, y);
      continue;
    }
    for (int32_t x = x0; x <= x1; ++x) {
      const uint32_t bucket = Bucket(x, y);
      Gather(extent, index, _starts[bucket], _starts[bucket + 1], x, y);
    }
  }
  for (const uint32_t other : _large) {
    if (other <= index || !Touch(extent, extents[other])) continue;
    Room(1);
    _found[_count++] = {index, other};
  }
}

// Without branches, as whether a neighbour comes later or touches cannot be foretold.
void BroadPhase::Gather(const Extent& extent, uint32_t index, uint32_t begin, uint32_t end,
                        int32_t x, int32_t y) {
  if (begin >= end) return;
  Room(end - begin);
  size_t count = _count;
  const Box& box = extent.box;
  const uint32_t touches = _touches[extent.layer];
  for (uint32_t e = begin; e < end; ++e) {
    const Entry& entry = _entries[e];
    const uint32_t other = entry.Index(), layer = entry.Layer();
    const bool hit = (other > index) & ((touches >> layer & 1) != 0) &
                     (box.min.x <= entry.box.max.x) & (entry.box.min.x <= box.max.x) &
                     (box.min.y <= entry.box.max.y) & (entry.box.min.y <= box.max.y) &
                     (!_hashed || (CellOf(entry.box.min.x) == x && CellOf(entry.box.min.y) == y));
    _found[count] = {index, other};
    count += hit ? 1 : 0;
  }
  _count = count;
}

void BroadPhase::PairNeighbours() {
  for (int32_t y = _bottom; y <= _top; ++y) {
    for (int32_t x = _left; x <= _right; ++x) {
      const uint32_t bucket = Bucket(x, y);
      const uint32_t begin = _starts[bucket], end = _starts[bucket + 1];
      for (uint32_t e = begin; e < end; ++e) {
        const Entry& entry = _entries[e];
        Pair(entry, e + 1, end);
        if (x < _right) Pair(entry, end, _starts[bucket + 2]);
        if (y < _top) {
          Pair(entry, _starts[Bucket(std::max(x - 1, _left), y + 1)],
               _starts[Bucket(std::min(x + 1, _right), y + 1) + 1]);
        }
      }
    }
  }
}

void BroadPhase::Pair(const Entry& entry, uint32_t begin, uint32_t end) {
  if (begin >= end) return;
  Room(end - begin);
  size_t count = _count;
  const Box& box = entry.box;
  const uint32_t index = entry.Index(), touches = _touches[entry.Layer()];
  for (uint32_t e = begin; e < end; ++e) {
    const Entry& other = _entries[e];
    const uint32_t layer = other.Layer();
    const bool hit = ((touches >> layer & 1) != 0) & (box.min.x <= other.box.max.x) &
                     (other.box.min.x <= box.max.x) & (box.min.y <= other.box.max.y) &
                     (other.box.min.y <= box.max.y);
    _found[count] = std::minmax(index, other.Index());
    count += hit ? 1 : 0;
  }
  _count = count;
}

void BroadPhase::Room(size_t more) {
  if (_found.size() < _count + more) _found.resize(2 * (_count + more));
}

}  // namespace engine

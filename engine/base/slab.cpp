/*
 * Hands out records of one size, reusing returned ones through a list threaded through the records
 * themselves, and otherwise carving the newest block from front to back. Take, Give and Trim each
 * hold the slab's own lock. Slabs register on construction and leave on destruction, which lets
 * TrimAll reach them all.
 */
#include "engine/base/slab.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <iterator>
#include <new>

namespace engine {
namespace {

constexpr size_t kCacheLine = 64;
constexpr std::align_val_t kBlockAlignment{kCacheLine};

size_t Rounded(size_t size) {
  // A size of 20 becomes 32, and 100 becomes 128. The floor of one pointer leaves room for the
  // free list's link.
  const size_t alignment = size > kCacheLine ? kCacheLine : size > 8 ? 16 : 8;
  return (std::max(size, sizeof(void*)) + alignment - 1) / alignment * alignment;
}

// Every slab, to be trimmed together. Never destroyed: a slab may outlive the program's statics.
struct AllSlabs {
  std::mutex mutex;
  std::vector<Slab*> slabs;
};
AllSlabs& TheSlabs() {
  static auto& all = *new AllSlabs;
  return all;
}

}  // namespace

Slab::Slab(size_t size, size_t perBlock) : _size(Rounded(size)), _perBlock(perBlock) {
  AllSlabs& all = TheSlabs();
  const std::scoped_lock lock(all.mutex);
  all.slabs.push_back(this);
}

Slab::~Slab() {
  AllSlabs& all = TheSlabs();
  const std::scoped_lock lock(all.mutex);
  std::erase(all.slabs, this);
}

void* Slab::Take() {
  const std::scoped_lock lock(_mutex);
  if (_free) {
    Free* record = _free;
    // The link lies inside the poisoned record, so it can be read only after this.
    ASAN_UNPOISON_MEMORY_REGION(record, _size);
    _free = record->next;
    return record;
  }
  // Also true before the first block and after Trim drops the newest one, when both are null.
  if (_next == _end) {
    _next = static_cast<std::byte*>(::operator new(_size * _perBlock, kBlockAlignment));
    _blocks.emplace_back(_next);
    _end = _next + _size * _perBlock;
    ASAN_POISON_MEMORY_REGION(_next, _size * _perBlock);
  }
  void* record = _next;
  _next += _size;
  ASAN_UNPOISON_MEMORY_REGION(record, _size);
  return record;
}

void Slab::Give(void* record) {
  const std::scoped_lock lock(_mutex);
  // The link overwrites the record's first bytes, so whatever lived there must already be
  // destroyed.
  _free = new (record) Free{_free};
  ASAN_POISON_MEMORY_REGION(record, _size);
}

size_t Slab::Trim() {
  const std::scoped_lock lock(_mutex);
  // The records of each block that are not taken: those given back, and those of the block in
  // use that were never handed out.
  std::vector<std::pair<const std::byte*, size_t>> starts;
  for (size_t block = 0; block < _blocks.size(); ++block)
    starts.emplace_back(_blocks[block].get(), block);
  std::ranges::sort(starts);
  // The last block that starts at or before a record is the one that holds it.
  const auto blockOf = [&](const void* record) {
    return std::prev(std::ranges::upper_bound(starts, static_cast<const std::byte*>(record), {},
                                              &std::pair<const std::byte*, size_t>::first))
        ->second;
  };
  // A record given back is poisoned but for the moment that its link is read or written.
  const auto next = [&](Free* record) {
    ASAN_UNPOISON_MEMORY_REGION(record, sizeof(Free));
    Free* const following = record->next;
    ASAN_POISON_MEMORY_REGION(record, sizeof(Free));
    return following;
  };
  std::vector<size_t> untaken(_blocks.size());
  for (Free* record = _free; record; record = next(record)) ++untaken[blockOf(record)];
  // The part never handed out is in the newest block: with 1024 records to a block and 24 carved,
  // this adds 1000.
  if (_next != _end) untaken.back() += static_cast<size_t>(_end - _next) / _size;
  const auto isEmpty = [&](size_t block) { return untaken[block] == _perBlock; };

  // Relinks the records of the kept blocks in their old order. The link points to the slot that
  // awaits the next kept record; past the head, that slot is itself inside a poisoned record,
  // hence the unpoisoning around each write.
  Free** link = &_free;
  for (Free* record = _free; record;) {
    Free* const following = next(record);
    if (!isEmpty(blockOf(record))) {
      ASAN_UNPOISON_MEMORY_REGION(link, sizeof(Free*));
      *link = record;
      if (link != &_free) ASAN_POISON_MEMORY_REGION(link, sizeof(Free*));
      link = &record->next;
    }
    record = following;
  }
  ASAN_UNPOISON_MEMORY_REGION(link, sizeof(Free*));
  *link = nullptr;
  if (link != &_free) ASAN_POISON_MEMORY_REGION(link, sizeof(Free*));
  // The range being carved belongs to the last block and must not outlive it; the next Take that
  // finds no returned record then makes a new block.
  if (!_blocks.empty() && isEmpty(_blocks.size() - 1)) _next = _end = nullptr;

  size_t freed = 0, block = 0;
  std::erase_if(_blocks, [&](const std::unique_ptr<std::byte, BlockDeleter>& start) {
    if (!isEmpty(block++)) return false;
    // Lifts the poison before the memory goes back to the heap, where it may serve something else.
    ASAN_UNPOISON_MEMORY_REGION(start.get(), _size * _perBlock);
    freed += _size * _perBlock;
    return true;
  });
  return freed;
}

size_t Slab::TrimAll() {
  AllSlabs& all = TheSlabs();
  // Held throughout, so a slab being destroyed waits in its destructor until the pass is over.
  // Each slab's own lock is taken inside this one.
  const std::scoped_lock lock(all.mutex);
  size_t freed = 0;
  for (Slab* slab : all.slabs) freed += slab->Trim();
  return freed;
}

void Slab::BlockDeleter::operator()(std::byte* block) const {
  ::operator delete(block, kBlockAlignment);
}

}  // namespace engine

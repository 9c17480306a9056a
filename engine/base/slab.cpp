#include "engine/base/slab.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <new>

namespace engine {
namespace {

constexpr size_t kCacheLine = 64;
constexpr std::align_val_t kBlockAlignment{kCacheLine};

size_t Rounded(size_t size) {
  const size_t alignment = size > kCacheLine ? kCacheLine : size > 8 ? 16 : 8;
  return (std::max(size, sizeof(void*)) + alignment - 1) / alignment * alignment;
}

}  // namespace

Slab::Slab(size_t size, size_t perBlock) : _size(Rounded(size)), _perBlock(perBlock) {}

void* Slab::Take() {
  const std::scoped_lock lock(_mutex);
  if (_free) {
    Free* record = _free;
    ASAN_UNPOISON_MEMORY_REGION(record, _size);
    _free = record->next;
    return record;
  }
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
  _free = new (record) Free{_free};
  ASAN_POISON_MEMORY_REGION(record, _size);
}

void Slab::BlockDeleter::operator()(std::byte* block) const {
  ::operator delete(block, kBlockAlignment);
}

}  // namespace engine

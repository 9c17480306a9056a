#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "game/libs/prelude.h"

namespace pondero::backend {

// Lists of values by name. Names are compared exactly and keep the order of their first addition.
template <class Value = std::string>
class Multimap {
 public:
  struct Entry {
    std::string key;
    std::vector<Value> values;
  };

  void Add(std::string_view key, Value value) {
    if (!ContainsKey(key)) _entries.push_back({std::string(key), {}});
    _entries[IndexOf(key)].values.push_back(std::move(value));
  }
  // Takes over another's entries, none of whose names may be here yet.
  void Add(const Multimap& other) {
    for (const Entry& entry : other) {
      if (ContainsKey(entry.key)) throw InvalidOperationError("Could not add values to Multimap.");
      _entries.push_back(entry);
    }
  }
  bool Remove(std::string_view key) {
    return std::erase_if(_entries, [&](const Entry& entry) { return entry.key == key; }) > 0;
  }
  void Clear() { _entries.clear(); }

  bool ContainsKey(std::string_view key) const { return IndexOf(key) < _entries.size(); }
  // Null when the name is absent.
  const std::vector<Value>* TryGetValue(std::string_view key) const {
    return ContainsKey(key) ? &_entries[IndexOf(key)].values : nullptr;
  }
  const std::vector<Value>& operator[](std::string_view key) const {
    if (!ContainsKey(key)) throw OutOfRangeError("There is no entry '" + std::string(key) + "'.");
    return *TryGetValue(key);
  }
  int Count() const { return static_cast<int>(_entries.size()); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  size_t IndexOf(std::string_view key) const {
    size_t index = 0;
    while (index < _entries.size() && _entries[index].key != key) ++index;
    return index;
  }

  std::vector<Entry> _entries;
};

}  // namespace pondero::backend

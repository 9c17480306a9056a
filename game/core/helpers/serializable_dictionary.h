#pragma once

#include <algorithm>
#include <utility>

#include "engine/scene/fields.h"
#include "game/libs/prelude.h"

namespace pondero {

// A dictionary that can be a scene-set field. Entries keep their order, and keys need only compare
// equal, so references serve as keys. A scene file writes it as `{key: value, ...}`, or as the two
// lists `keyData` and `valueData`.
template <class K, class V>
class SerializableDictionary {
 public:
  using Entry = std::pair<K, V>;

  int Count() const { return _entries.Count(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

  // Null when the key is absent.
  const V* Find(const K& key) const {
    const auto entry = std::ranges::find(_entries, key, &Entry::first);
    return entry == _entries.end() ? nullptr : &entry->second;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  const V& At(const K& key) const {
    if (const V* value = Find(key)) return *value;
    throw ArgumentError("The key is not in the dictionary.");
  }
  V& operator[](const K& key) {
    const auto entry = std::ranges::find(_entries, key, &Entry::first);
    return entry == _entries.end() ? _entries.emplace_back(key, V()).second : entry->second;
  }
  bool Remove(const K& key) {
    return std::erase_if(_entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
  }

  // The form in which it is loaded and cloned: value i belongs to key i.
  struct Lists {
    List<K> keyData;
    List<V> valueData;
    RECORD_FIELDS(keyData, valueData)
  };

  Lists Serialize() const {
    Lists lists;
    for (const auto& [key, value] : _entries) {
      lists.keyData.push_back(key);
      lists.valueData.push_back(value);
    }
    return lists;
  }

  // Of two equal keys the later wins, and the rest of the longer list is ignored.
  void Deserialize(const Lists& lists) {
    _entries.clear();
    for (int i = 0; i < std::min(lists.keyData.Count(), lists.valueData.Count()); ++i) {
      if constexpr (requires(K key) { key.GetLife(); }) {
        if (!lists.keyData[i]) throw ArgumentError("A key of the dictionary is missing.");
      }
      (*this)[lists.keyData[i]] = lists.valueData[i];
    }
  }

 private:
  List<Entry> _entries;
};

}  // namespace pondero

template <class K, class V>
struct engine::FieldTraits<pondero::SerializableDictionary<K, V>> {
  using Dictionary = pondero::SerializableDictionary<K, V>;
  using Lists = typename Dictionary::Lists;

  static void Read(Dictionary& field, const DataNode& node, const FieldContext& context) {
    Lists lists;
    if (node["keyData"]) {
      FieldTraits<Lists>::Read(lists, node, context);
    } else {
      for (const auto& [key, value] : node.Entries()) {
        FieldTraits<K>::Read(lists.keyData.emplace_back(), DataNode::Scalar(key, value), context);
        FieldTraits<V>::Read(lists.valueData.emplace_back(), value, context);
      }
    }
    try {
      field.Deserialize(lists);
    } catch (const ArgumentError& error) {
      node.Fail(error.what());
    }
  }

  static void Remap(Dictionary& field, const CloneMap& copies) {
    Lists lists = field.Serialize();
    FieldTraits<Lists>::Remap(lists, copies);
    field.Deserialize(lists);
  }
};

#pragma once

#include "engine/animation/wardrobe.h"

namespace engine {

// Reads looks and states, as docs/kit.md describes them. Every name is checked against the stock,
// and what is wrong is a ContentError.
class LookReader {
 public:
  explicit LookReader(const LookStock& stock) : _stock(stock) {}

  // `otherKeys` are those that the caller reads itself.
  LookPtr ReadLook(const DataNode& node,
                   std::initializer_list<std::string_view> otherKeys = {}) const;
  AnimationStates ReadStates(const DataNode& node) const;

 private:
  bool ReadEntry(const std::string& key, const DataNode& value, PuppetLook& look) const;
  void ReadBoneTracks(const DataNode& keys, Keyframes& into) const;
  Extra ReadExtra(const DataNode& node, Extra extra) const;
  FlipBook ReadFlipBook(const DataNode& node) const;
  Picture FindPicture(const DataNode& name) const;
  std::string ReadColor(const DataNode& node) const;

  const LookStock& _stock;
};

// The entry that a value names.
template <class T>
const T& Lookup(const LookStock::Named<T>& entries, const DataNode& name, std::string_view kind) {
  const auto found = entries.find(name.AsString());
  if (found == entries.end()) name.Fail(fmt::format("there is no {} '{}'", kind, name.AsString()));
  return found->second;
}

}  // namespace engine

#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// One of the layers listed in content/sorting_layers.yaml; a later one covers an earlier one.
class SortingLayer {
 public:
  // The layer "Default".
  SortingLayer() = default;
  // Throw an ArgumentError for an unknown name.
  SortingLayer(const std::string& name);
  SortingLayer(const char* name) : SortingLayer(std::string(name)) {}

  const std::string& Name() const;
  // Negative behind "Default".
  int Depth() const { return _depth; }
  auto operator<=>(const SortingLayer&) const = default;

 private:
  int _depth = 0;
};

template <>
struct FieldTraits<SortingLayer> {
  static void Read(SortingLayer& field, const DataNode& node, const FieldContext&);
};

// Something with a place in the drawing order: by layer, then by order, then by when it was last
// laid on top (LayOnTop), then by the order of the tree, in which a parent comes before its
// children.
class Sorted : public Component {
 public:
  int order = 0;
  SortingLayer sortingLayer;
  FIELDS(Component, order, sortingLayer)

  // Zero for one that keeps its place in the tree; else, the later it was laid, the higher.
  int laid = 0;
};

// Makes everything on and beneath its object sort as one thing; their own layers and orders count
// only among themselves. A mask inside a group affects nothing outside it.
class SortingGroup : public Sorted {};

// Lays everything that the object draws over all that shares its layers and orders, as the last
// thing put onto a pile: what was put in last is drawn above what was already there. The object's
// own pictures keep their order among themselves.
void LayOnTop(const Ref<Object>& object);
// Gives it back its place in the tree among those of its layers and orders: that of what it lies
// within, if that was laid on top.
void LayInPlace(const Ref<Object>& object);

// Compares greater for an object that is drawn later. An object without a renderer ranks as the
// first one beneath it, or as a plain sprite in its place would.
std::vector<int> DrawRank(const Ref<Object>& object);

}  // namespace engine

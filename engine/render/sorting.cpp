#include "engine/render/sorting.h"

#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

struct Layers {
  Layers() {
    const DataNode file = LoadYaml("content/sorting_layers.yaml");
    for (const DataNode& name : file.Items()) names.push_back(name.AsString());
    defaultIndex = names.IndexOf("Default");
    if (defaultIndex < 0) file.Fail("there must be a layer named Default");
  }

  List<std::string> names;
  int defaultIndex;
};

// Ranks are built backwards, from the object up to its root.
void PrependPlace(std::vector<int>& reversed, const Ref<Object>& object, const Sorted* sorted) {
  constexpr int kBeforeAnyChild = -1;
  reversed.push_back(kBeforeAnyChild);
  for (Ref<Object> step = object; step; step = step->Parent()) {
    reversed.push_back(step->SiblingIndex());
  }
  reversed.push_back(sorted ? sorted->laid : 0);
  reversed.push_back(sorted ? sorted->order : 0);
  reversed.push_back(sorted ? sorted->sortingLayer.Depth() : 0);
}

// Whether a group on the way from `sorted` up to `object`, `object`'s own too, sorts it within
// itself.
bool IsInGroupWithin(const Sorted& sorted, const Ref<Object>& object) {
  Ref<Object> step = sorted.GetObject();
  if (ComponentCast<const SortingGroup>(sorted)) {
    if (step == object) return false;
    step = step->Parent();
  }
  for (; step; step = step->Parent()) {
    if (step->Get<SortingGroup>()) return true;
    if (step == object) return false;
  }
  return false;
}

// What LayOnTop and LayInPlace place: the object's outermost groups and the pictures in none.
List<Ref<Sorted>> Laid(const Ref<Object>& object) {
  List<Ref<Sorted>> laid;
  for (const Ref<Sorted>& sorted : object->GetAllInChildren<Sorted>(Inactive::Include))
    if (!IsInGroupWithin(*sorted, object)) laid.push_back(sorted);
  return laid;
}

struct Pile {
  int top = 0;
};

}  // namespace

void LayOnTop(const Ref<Object>& object) {
  const int top = ++Global<Pile>().top;
  for (const Ref<Sorted>& sorted : Laid(object)) sorted->laid = top;
}

void LayInPlace(const Ref<Object>& object) {
  // Its place is that of what it lies within, which may itself have been laid since, as a picture
  // that the player slid aside with all that it holds; a group keeps its own places.
  int place = 0;
  for (Ref<Object> step = object->Parent(); step; step = step->Parent()) {
    if (step->Get<SortingGroup>()) break;
    if (const Ref<Sorted> sorted = step->Get<Sorted>()) {
      place = sorted->laid;
      break;
    }
  }
  for (const Ref<Sorted>& sorted : Laid(object)) sorted->laid = place;
}

SortingLayer::SortingLayer(const std::string& name) {
  const Layers& layers = Global<Layers>();
  const int index = layers.names.IndexOf(name);
  if (index < 0) {
    throw ArgumentError(fmt::format("no sorting layer is named '{}'; there are {}", name,
                                    Join(layers.names, ", ")));
  }
  _depth = index - layers.defaultIndex;
}

const std::string& SortingLayer::Name() const {
  const Layers& layers = Global<Layers>();
  return layers.names[layers.defaultIndex + _depth];
}

void FieldTraits<SortingLayer>::Read(SortingLayer& field, const DataNode& node,
                                     const FieldContext&) {
  try {
    field = node.AsString();
  } catch (const ArgumentError& error) {
    node.Fail(error.what());
  }
}

std::vector<int> DrawRank(const Ref<Object>& object) {
  const Ref<Renderer> renderer = object->GetInChildren<Renderer>();
  const Ref<Object> drawn = renderer ? renderer->GetObject() : object;
  std::vector<int> rank;
  PrependPlace(rank, drawn, renderer.Peek());
  for (Ref<Object> step = drawn; step; step = step->Parent()) {
    const Ref<SortingGroup> group = step->Get<SortingGroup>();
    if (group && group->IsEnabled()) PrependPlace(rank, step, group.Peek());
  }
  std::ranges::reverse(rank);
  return rank;
}

REGISTER_COMPONENT(SortingGroup);

}  // namespace engine

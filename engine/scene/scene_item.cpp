/*
 * Carries the calls that an object and its components share to the object's own data, nearly all
 * of them through Self(), which throws once the item has been destroyed. Changes to the tree or to
 * a switch are written first, then counted in World's versions, and then given to World::Refresh,
 * which runs the hooks they call for. Component searches all pass through VisitComponents, which
 * walks up or down the tree until its visitor says stop. The operators at the top take memory from
 * slabs chosen by size, or from the heap where no slab fits.
 */
#include "engine/scene/scene_item.h"

#include <fmt/format.h>

#include "engine/base/slab.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// The address sanitizer is left the heap, where it finds late uses and leaks that a slab would
// hide.
#if __has_feature(address_sanitizer)
Slab* SlabFor(size_t) { return nullptr; }
#else
constexpr size_t kStep = 16, kLine = 64, kLargest = 1024, kPerBlock = 256;

// Sizes by 16 bytes up to a cache line, and by lines beyond, as the slab rounds them.
size_t SlabSize(size_t size) {
  // 40 bytes become 48, 64 stay 64, and 65 become 128.
  const size_t step = size > kLine ? kLine : kStep;
  return (size + step - 1) / step * step;
}

// One for each size up to the largest, made at once so that no two threads can make one.
Slab* SlabFor(size_t size) {
  static Slab* const* const slabs = [] {
    // 64 entries that start as null. Sizes that SlabSize would round up, such as 80, keep a null
    // entry, which is never looked up because SlabFor rounds first. The table is never freed, so a
    // late delete still finds its slab.
    auto* made = new Slab*[kLargest / kStep]();
    for (size_t size = kStep; size <= kLargest; size += kStep)
      if (SlabSize(size) == size) made[size / kStep - 1] = new Slab(size, kPerBlock);
    return made;
  }();
  // 100 bytes round to 128, which is entry 7. Zero needs its own test, as its index would wrap
  // below the table.
  return size == 0 || size > kLargest ? nullptr : slabs[SlabSize(size) / kStep - 1];
}
#endif

}  // namespace

void* SceneItem::operator new(size_t size) {
  Slab* slab = SlabFor(size);
  return slab ? slab->Take() : ::operator new(size);
}

// Over-aligned types go past the slabs, so the aligned delete must go to the heap as well.
void* SceneItem::operator new(size_t size, std::align_val_t alignment) {
  return ::operator new(size, alignment);
}

// The size must lead to the same slab that the item was taken from, or to the heap if it came from
// there.
void SceneItem::operator delete(void* item, size_t size) {
  if (Slab* slab = SlabFor(size)) return slab->Give(item);
  ::operator delete(item, size);
}

void SceneItem::operator delete(void* item, size_t size, std::align_val_t alignment) {
  ::operator delete(item, size, alignment);
}

void* Object::Labels::operator new(size_t size) {
  Slab* slab = SlabFor(size);
  return slab ? slab->Take() : ::operator new(size);
}

void Object::Labels::operator delete(void* labels, size_t size) {
  if (Slab* slab = SlabFor(size)) return slab->Give(labels);
  ::operator delete(labels, size);
}

// The second argument tells an item that was destroyed from one that is alive but not yet attached
// to an object.
void SceneItem::ThrowGone() const { detail::ThrowMissingReference(typeid(*this), !IsAlive()); }

Ref<Object> SceneItem::GetObject() const { return &Self(); }

const std::string& SceneItem::Name() const { return Self()._labels->name; }
void SceneItem::SetName(std::string name) { Self()._labels->name = std::move(name); }
const std::string& SceneItem::Tag() const { return Self()._labels->tag; }
void SceneItem::SetTag(std::string tag) { Self()._labels->tag = std::move(tag); }
int SceneItem::Layer() const { return Self()._layer; }

void SceneItem::SetLayer(int layer) {
  if (layer < 0 || layer > 31) throw ArgumentError("A layer is a number from 0 to 31.");
  Self()._layer = layer;
}

std::string SceneItem::Path() const {
  return Self()._parent ? Self()._parent->Path() + '/' + Name() : Name();
}

bool SceneItem::IsActiveSelf() const { return Self()._activeSelf; }
bool SceneItem::IsActiveInHierarchy() const { return Self()._activeInHierarchy; }

void SceneItem::SetActive(bool active) {
  Object& self = Self();
  if (std::exchange(self._activeSelf, active) == active) return;
  // Counted before the refresh, so that hooks it runs already see a new version.
  World::ShapeChanged();
  World::Get().Refresh(self);
}

Ref<Object> SceneItem::Parent() const { return Self()._parent; }
Ref<Object> SceneItem::Root() const {
  return Self()._parent ? Self()._parent->Root() : GetObject();
}

bool SceneItem::IsInside(const Ref<Object>& ancestor) const {
  // Starts at the object itself, which is why it counts as inside itself. An empty ancestor
  // matches nothing.
  for (const Object* object = &Self(); object; object = object->_parent) {
    if (object == ancestor.Peek()) return true;
  }
  return false;
}

void SceneItem::SetParent(const Ref<Object>& parent, Keep keep) {
  Object& self = Self();
  Object& target = parent ? *parent : *Root();
  // Nothing to do if the parent stays the same, or if a root is asked to go beneath its own root.
  if (&target == self._parent || (!parent && &target == &self)) return;
  // Must come before the detach: a loop in the tree would make every walk up it endless. It also
  // catches an object given as its own parent.
  if (target.IsInside(&self)) {
    throw ArgumentError(fmt::format("{} cannot be put inside itself.", Path()));
  }

  // Read while the old parent still applies, as the move changes what they work out to.
  const Vec3 position = Position(), angles = Angles(), scale = WorldScale();
  target._children.push_back(self.Detach());
  self._parent = &target;
  World::TreeChanged();
  self.InvalidatePose();
  if (keep == Keep::WorldPose) {
    // A world scale of 2 under a parent of scale 4 needs a local scale of 0.5. On an axis where
    // the parent's scale is 0 no local scale can do it, so the present one is kept.
    const Vec3 by = target.WorldScale();
    const auto divide = [](float world, float divisor, float fallback) {
      return divisor != 0 ? world / divisor : fallback;
    };
    SetScale({divide(scale.x, by.x, self._scale.x), divide(scale.y, by.y, self._scale.y),
              divide(scale.z, by.z, self._scale.z)});
    SetAngles(angles);
    SetPosition(position);
  }
  // The new parent may be hidden where the old one was shown, or the reverse.
  World::Get().Refresh(self);
}

int SceneItem::ChildCount() const { return static_cast<int>(Self()._children.size()); }

Ref<Object> SceneItem::Child(int index) const {
  if (index < 0 || index >= ChildCount()) {
    throw OutOfRangeError(fmt::format("{} has no child {}.", Path(), index));
  }
  return Self()._children[static_cast<size_t>(index)].get();
}

List<Ref<Object>> SceneItem::Children() const {
  List<Ref<Object>> children;
  for (const auto& child : Self()._children) children.emplace_back(child.get());
  return children;
}

int SceneItem::SiblingIndex() const {
  const auto& siblings = Self().Siblings();
  const auto own = std::ranges::find(siblings, _object, &std::shared_ptr<Object>::get);
  return static_cast<int>(own - siblings.begin());
}

void SceneItem::SetSiblingIndex(int index) {
  auto& siblings = Self().Siblings();
  // Taken out first, so the index counts the others only: moving a to 1 in a, b, c gives b, a, c.
  // The upper bound is likewise the size without it.
  std::shared_ptr<Object> self = Self().Detach();
  siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())),
                  std::move(self));
}

// The size is one more than the last place, and the clamp brings it back to the end.
void SceneItem::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Self().Siblings().size())); }

Ref<Object> SceneItem::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  // Breadth first, so that the nearest match wins. The queue grows while it is walked, hence an
  // index and not an iterator.
  std::vector<Object*> queue{&Self()};
  for (size_t next = 0; next < queue.size(); ++next) {
    for (const auto& child : queue[next]->_children) {
      queue.push_back(child.get());
      if (child->_labels->name != name) continue;
      if (slash == std::string_view::npos) return child.get();
      // The rest of the path is looked for at any depth beneath this match. If it is not there,
      // the search goes on to other objects of the same name.
      if (Ref<Object> found = child->Find(path.substr(slash + 1))) return found;
    }
  }
  return {};
}

bool SceneItem::VisitComponents(Search search, Visitor visit, void* result) const {
  const Object& self = Self();
  for (size_t i = 0; i < self._components.size(); ++i) {
    // The two lists run in parallel: entry i of one is the type index of entry i of the other.
    if (visit(*self._components[i], self._componentTypes[i], result)) return true;
  }
  if (search == Search::Own) return false;
  if (search == Search::Ancestors) {
    return self._parent && self._parent->VisitComponents(search, visit, result);
  }
  for (const auto& child : self._children) {
    // Only the children's switches are tested, so a search that starts at a hidden object still
    // covers it. A child that is off takes its whole subtree out.
    const bool included = search == Search::AllDescendants || child->_activeSelf;
    if (included && child->VisitComponents(search, visit, result)) return true;
  }
  return false;
}

Ref<Component> SceneItem::AddComponent(const ComponentType& type) {
  // Attach runs no hook. The refresh then creates and enables the component if the object is
  // shown, or leaves that for when it is.
  Component& component = World::Get().Attach(Self(), type);
  World::Get().Refresh(component);
  return &component;
}

}  // namespace engine

/*
 * Creates objects, finds and edits the list that owns them, and passes destruction on to World.
 */
#include "engine/scene/object.h"

#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {

Ref<Object> Object::Create(std::string name, const Ref<Object>& parent) {
  // An empty parent means the active scene, so this never makes a root.
  Object& object = World::Get().NewObject(std::move(name), &*(parent ? parent : ActiveScene()));
  World::Get().Refresh(object);
  return &object;
}

std::vector<std::shared_ptr<Object>>& Object::Siblings() const {
  return _parent ? _parent->_children : World::Get().roots;
}

std::shared_ptr<Object> Object::Detach() {
  auto& siblings = Siblings();
  const auto own = siblings.begin() + SiblingIndex();
  // Ownership moves to the caller before the slot is erased; otherwise erasing could destroy the
  // object. `_parent` is left unchanged.
  std::shared_ptr<Object> self = std::move(*own);
  siblings.erase(own);
  World::ShapeChanged();
  return self;
}

void Destroy(const Ref<Object>& object) { World::Get().DestroyLater(object); }
void DestroyNextFrame(const Ref<Object>& object) { World::Get().DestroyNextFrame(object); }
void DestroyComponent(const Ref<Component>& component) { World::Get().DestroyLater(component); }

void DestroyNow(const Ref<Object>& object) {
  if (object) World::Get().DestroyNow(*object);
}

}  // namespace engine

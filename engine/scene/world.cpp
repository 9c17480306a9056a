/*
 * Runs the components' hooks and takes objects and components down. Refresh turns the tree's
 * switches into creation, enabling and disabling; newly enabled components wait in a queue for
 * RunStarts, and those with per-frame hooks then join the lists that RunHook walks. Destruction
 * retires components first, then ends lives, and keeps the memory in the graveyard until
 * DestroyDoomed lets it go. A hook may change the tree at will, so the loops walk lists that hooks
 * do not alter and test each component's state again before calling it.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "engine/base/global.h"

namespace engine {
namespace {

template <class Components>
void SortByExecutionOrder(Components& components) {
  const auto before = [](const auto& a, const auto& b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
  };
  // The lists are often in order already, and the check spares them the sort. A stable sort keeps
  // components of equal order as they were gathered, parents before children.
  if (!std::is_sorted(components.begin(), components.end(), before)) {
    std::stable_sort(components.begin(), components.end(), before);
  }
}

bool IsGone(const Ref<Component>& component) { return !component; }

}  // namespace

World& World::Get() { return Global<World>(); }

Object& World::NewObject(std::string name, Object* parent) {
  const std::shared_ptr<Object> object(new Object);
  object->_labels->name = std::move(name);
  object->_parent = parent;
  object->Siblings().push_back(object);
  // Not a TreeChanged: no component has come, and no existing object has changed parents.
  ShapeChanged();
  return *object;
}

Component& World::Attach(Object& object, const ComponentType& type) {
  auto created = type.create();
  // With the room made beforehand, the second push cannot fail after the first has succeeded, so
  // both lists keep the same length.
  object._componentTypes.reserve(object._components.size() + 1);
  Component& component = *object._components.emplace_back(std::move(created));
  object._componentTypes.push_back(type.index);  // into the room reserved
  // Until this is set Self() throws, so a component's constructor cannot yet ask about its object.
  component._object = &object;
  component._type = &type;
  TreeChanged();
  return component;
}

void World::Propagate(Object& object, bool parentIsShown, Components& changed) {
  const bool shown = parentIsShown && object._activeSelf;
  // If the outcome is the same, everything below is right already, as it rests on this value and
  // on its own switches. Showing a child of a hidden parent therefore stops here and collects
  // nothing.
  if (std::exchange(object._activeInHierarchy, shown) == shown) return;
  changed.insert(changed.end(), object._components.begin(), object._components.end());
  for (const auto& child : object._children) Propagate(*child, shown, changed);
}

void World::Refresh(Object& object) {
  // Shares ownership, so a component that a hook destroys stays in memory until the loops are
  // over.
  Components changed;
  // A root is treated as if it had a shown parent.
  Propagate(object, !object._parent || object._parent->_activeInHierarchy, changed);
  if (!object._activeInHierarchy) {
    for (const auto& component : changed) component->StopAllRoutines();
  }
  SortByExecutionOrder(changed);
  // All are created before any is enabled. Each step looks again, as a hook may change anything.
  for (const auto& component : changed) Create(*component);
  for (const auto& component : changed) Switch(*component);
}

void World::Refresh(Component& component) {
  Create(component);
  Switch(component);
}

void World::Create(Component& component) {
  if (component._created || component._dying || !component._object->_activeInHierarchy) return;
  // Set before the hook, so that a refresh begun inside OnCreate does not create it again.
  component._created = true;
  Guarded([&] { component.OnCreate(); });
}

void World::Switch(Component& component) {
  const bool run = !component._dying && component._created && component._enabled &&
                   component._object->_activeInHierarchy;
  // The new state is stored before the hook runs, so a nested call sees it, and enabling and
  // disabling alternate.
  if (std::exchange(component._running, run) == run) return;
  // One that is switched off and on before its start is queued twice; RunStarts lets only the
  // first entry through.
  if (run && !component._started) _unstarted.emplace_back(&component);
  Guarded([&] { run ? component.OnEnable() : component.OnDisable(); });
}

void World::RunStarts() {
  // Goes round again for components that were enabled by the starts themselves.
  while (!_unstarted.empty()) {
    auto batch = std::exchange(_unstarted, {});
    std::erase_if(batch, IsGone);
    SortByExecutionOrder(batch);
    for (const Ref<Component>& component : batch) {
      // The order of the tests matters: one that is not running is not marked as started, and so
      // is queued again when next enabled.
      if (!component || !component->_running || std::exchange(component->_started, true)) continue;
      const ComponentType& type = component->Type();
      if (type.hasUpdate || type.hasFixedUpdate || type.hasLateUpdate || type.hasEndOfFrame) {
        _newcomers.push_back(component);
      }
      Guarded([&] { component->OnStart(); });
    }
  }
}

void World::AdmitNewcomers() {
  if (_newcomers.empty()) return;
  // Done between passes only, since adding to a list while RunHook walks it would break the walk.
  for (Ticking& ticking : _ticking) {
    for (const Ref<Component>& newcomer : _newcomers) {
      if (newcomer && newcomer->_type->*ticking.has) ticking.components.push_back(newcomer);
    }
    std::erase_if(ticking.components, IsGone);
    SortByExecutionOrder(ticking.components);
  }
  _newcomers.clear();
}

void World::RunHook(Ticking& ticking) {
  // Starts come before every kind of hook, so a component enabled during the updates is started
  // before the late updates of the same frame, and takes part in them.
  RunStarts();
  AdmitNewcomers();
  for (const Ref<Component>& entry : ticking.components) {
    Component* component = entry.Peek();
    // Hidden components stay in the list and are passed over, so they need not be admitted again
    // when shown.
    if (component && component->_running) Guarded([&] { (component->*ticking.hook)(); });
  }
}

// The Hook values are indexes into _ticking, so the two must keep the same order.
void World::RunFixedUpdates() { RunHook(_ticking[kFixedUpdate]); }
void World::RunUpdates() { RunHook(_ticking[kUpdate]); }
void World::RunLateUpdates() { RunHook(_ticking[kLateUpdate]); }
void World::RunEndOfFrame() { RunHook(_ticking[kEndOfFrame]); }

void World::Gather(Object& object, Components& components, std::vector<Object*>* objects) {
  if (objects) objects->push_back(&object);
  components.insert(components.end(), object._components.begin(), object._components.end());
  for (const auto& child : object._children) Gather(*child, components, objects);
}

void World::Broadcast(const std::function<void(Component&)>& hook) {
  Components all;
  for (const auto& root : roots) Gather(*root, all, nullptr);
  SortByExecutionOrder(all);
  for (const auto& component : all) {
    // Tested just before each call, as an earlier hook may have destroyed or hidden this one. A
    // component that is itself disabled is still called.
    if (component->IsAlive() && component->_created && component->IsActiveInHierarchy()) {
      Guarded([&] { hook(*component); });
    }
  }
}

// Runs a component's last hooks. Everything around it is still alive while they run.
void World::Retire(Component& component) {
  // Marked first, so the last hooks run once even if they lead back here. The mark also makes
  // Switch below turn the component off, which gives OnDisable before OnDestroy.
  if (std::exchange(component._dying, true)) return;
  component.StopAllRoutines();
  Switch(component);
  // One that never had OnCreate gets no OnDestroy.
  if (component._created) Guarded([&] { component.OnDestroy(); });
  if (!component._rare) return;
  if (auto& destroyed = component._rare->destroyed) destroyed->Cancel();
}

void World::DestroyNow(Component& component) {
  Retire(component);
  // Its last hooks may have led to its destruction already.
  if (!component.IsAlive()) return;
  // Takes a share before the erase below drops the object's own.
  _graveyard.push_back(component.shared_from_this());
  Object& object = *component._object;
  const auto own =
      std::ranges::find(object._components, &component, &std::shared_ptr<Component>::get);
  if (own != object._components.end()) {
    // Both lists lose the same place, the type first, while the iterator is still good.
    object._componentTypes.erase(object._componentTypes.begin() +
                                 (own - object._components.begin()));
    object._components.erase(own);
  }
  component.EndLife();
  TreeChanged();
}

void World::DestroyNow(Object& object) {
  Components components;
  std::vector<Object*> objects;
  // All of it counts as hidden from the first hook on, so no part reacts to the going of another.
  Propagate(object, false, components);
  // Propagate gave only what had been shown. The loop gathers everything, so its first round
  // retires nothing, and it ends once a fresh gathering holds only dying components.
  components.clear();
  // The last hooks may add to the subtree or take from it, so look until nothing is left to do.
  const auto isDying = [](const auto& component) { return component->_dying; };
  do {
    for (const auto& component : components) Retire(*component);
    // A hook may have destroyed this very object, and then the rest is done.
    if (!object.IsAlive()) return;
    components.clear();
    objects.clear();
    Gather(object, components, &objects);
  } while (!std::ranges::all_of(components, isDying));

  _graveyard.push_back(object.Detach());
  // Lives end only after the last hook, so references within the subtree work until then.
  for (const auto& component : components) component->EndLife();
  for (Object* dead : objects) dead->EndLife();
  TreeChanged();
}

void World::DestroyDoomed() {
  while (!_doomed.empty()) {
    // The list is swapped out, as the hooks may doom more while it is walked; the outer loop takes
    // those up. An item doomed twice is empty the second time.
    for (const Ref<SceneItem>& item : std::exchange(_doomed, {})) {
      if (const auto object = item.As<Object>()) {
        DestroyNow(*object);
      } else if (item) {
        DestroyNow(*item.As<Component>());
      }
    }
  }
  // What this frame has put off joins the next frame's.
  _doomed = std::exchange(_doomedNextFrame, {});
  if (_graveyard.empty()) return;
  for (Ticking& ticking : _ticking) std::erase_if(ticking.components, IsGone);
  // The member is already empty while the old contents are freed, so a destructor that leads back
  // here does not meet a half-cleared list.
  std::exchange(_graveyard, {});
}

void World::DestroyEverything() {
  while (!roots.empty()) DestroyNow(*roots.back());
  // Takes what the last hooks doomed, and frees the graveyard.
  DestroyDoomed();
}

}  // namespace engine

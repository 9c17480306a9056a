#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

// Owns the scenes, and calls their components' hooks. Only the engine itself talks to it.
class World {
 public:
  static World& Get();

  // The frame, in this order.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  void RunEndOfFrame();
  void DestroyDoomed();

  // Calls a hook on every created component of a shown object.
  void Broadcast(const std::function<void(Component&)>& hook);
  void DestroyEverything();

  // A new object whose own switch is on, but which counts as hidden until it is refreshed: its
  // maker can finish it before any hook runs. Without a parent it is a root.
  Object& NewObject(std::string name, Object* parent);
  // Attaches a component without running a hook.
  Component& Attach(Object& object, const ComponentType& type);
  // Sets an object's switch without running a hook.
  static void SetSwitch(Object& object, bool active) {
    object._activeSelf = active;
    ShapeChanged();
  }
  // Brings a subtree's hooks up to date with its switches.
  void Refresh(Object& object);
  void Refresh(Component& component);

  void DestroyLater(Ref<SceneItem> item) { _doomed.push_back(std::move(item)); }
  void DestroyNextFrame(Ref<SceneItem> item) { _doomedNextFrame.push_back(std::move(item)); }
  void DestroyNow(Object& object);

  // Differs whenever a component may have come or gone, or an object may have changed parents: what
  // rests on which components an object and those above it have holds until then.
  static uint64_t TreeVersion() { return _treeVersion; }
  static void TreeChanged() {
    ++_treeVersion;
    ShapeChanged();
  }
  // Differs also whenever an object may have come, moved among its siblings or been switched on or
  // off, or a component switched: what rests on the tree's shape alone, and on no pose or field,
  // holds until then.
  static uint64_t ShapeVersion() { return _shapeVersion; }
  static void ShapeChanged() { ++_shapeVersion; }
  // Differs whenever an object's pose, or the box of a UI object, may have changed.
  static uint64_t MoveVersion() { return _moveVersion; }
  static void Moved() { ++_moveVersion; }

  std::vector<std::shared_ptr<Object>> roots;
  Ref<Object> activeScene, persistentScene;

 private:
  static inline uint64_t _treeVersion = 1, _shapeVersion = 1, _moveVersion = 1;

  using Components = std::vector<std::shared_ptr<Component>>;

  static void Propagate(Object& object, bool parentIsShown, Components& changed);
  static void Gather(Object& object, Components& components, std::vector<Object*>* objects);
  void Create(Component& component);
  void Switch(Component& component);
  void Retire(Component& component);
  void DestroyNow(Component& component);
  void AdmitNewcomers();
  // The started components whose class has one of the per-frame hooks, in execution order. A frame
  // passes only those that have the hook it runs.
  struct Ticking {
    bool ComponentType::* has;
    void (Component::*hook)();
    std::vector<Ref<Component>> components;
  };
  enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kEndOfFrame };

  void RunHook(Ticking& ticking);

  std::vector<Ref<Component>> _unstarted, _newcomers;
  std::array<Ticking, 4> _ticking{{
      {&ComponentType::hasFixedUpdate, &Component::FixedUpdate, {}},
      {&ComponentType::hasUpdate, &Component::Update, {}},
      {&ComponentType::hasLateUpdate, &Component::LateUpdate, {}},
      {&ComponentType::hasEndOfFrame, &Component::OnEndOfFrame, {}},
  }};
  std::vector<Ref<SceneItem>> _doomed, _doomedNextFrame;
  // What was destroyed stays in memory to the end of the frame: its code may still be running.
  std::vector<std::shared_ptr<Owner>> _graveyard;
};

}  // namespace engine

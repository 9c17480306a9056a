#pragma once

#include <functional>

#include "engine/async/routine.h"
#include "engine/async/wait.h"
#include "engine/base/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace engine {

// Behaviour or data attached to an object. What a hook throws is logged, and the frame goes on.
class Component : public SceneItem {
 public:
  // When the object is first shown, enabled or not. Its fields are set by then.
  virtual void OnCreate() {}
  // Whenever it becomes both enabled and shown, and whenever that ends.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Once, before its first update.
  virtual void OnStart() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEndOfFrame() {}
  // Only if it was created.
  virtual void OnDestroy() {}
  // These reach every created component on a shown object.
  virtual void OnFocus(bool hasFocus) {}
  virtual void OnPause(bool paused) {}
  virtual void OnQuit() {}
  // Lower goes first, in every hook.
  virtual int ExecutionOrder() const { return 0; }

  // Written by the FIELDS macro.
  virtual void DescribeFields(Fields& fields) {}
  // After a file has set the fields of all its components, and before any hook: the place to
  // check one field against another. `source.Fail("...")` reports the file and line.
  virtual void OnLoaded(const DataNode& source) {}

  const ComponentType& Type() const { return *_type; }
  // The component's own switch. A scene file sets it with `enabled: false`.
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _running; }

  // Runs the routine to its first wait. It ends for good when the object is hidden or destroyed;
  // on a hidden object it does not start.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::function<Routine()> lambda);
  void StopAllRoutines();
  // All but those of the code running now: RoutineHandle::IsOfCurrent.
  void StopOtherRoutines();

  // Routines that wait and then act once.
  RoutineHandle WaitAndDo(float seconds, std::function<void()> action);
  RoutineHandle WaitAndDoRealtime(float seconds, std::function<void()> action);
  RoutineHandle WaitAndDoEndOfFrame(std::function<void()> action);

  // Cancelled when this component is destroyed.
  CancellationToken DestroyToken();

 private:
  friend class World;
  RoutineHandle Launch(Routine routine, std::shared_ptr<const void> kept);

  // What few components use, apart, so that what a frame reads of the rest lies close together.
  struct Rare {
    std::vector<RoutineHandle> routines;
    std::optional<CancellationSource> destroyed;
  };
  Rare& GetRare();

  const ComponentType* _type = nullptr;
  bool _enabled = true, _created = false, _running = false, _started = false;
  bool _dying = false;
  std::unique_ptr<Rare> _rare;
};

// dynamic_cast<T*>, made once for each class of component: for code that passes many of them.
template <class T>
T* ComponentCast(Component& component) {
  return detail::CastComponent<T>(component, component.Type().index);
}
template <class T>
const T* ComponentCast(const Component& component) {
  return ComponentCast<std::remove_const_t<T>>(const_cast<Component&>(component));
}

// Hands each of the object's components that is a T to `visit`, in order, touching no other: for
// the engine's walks of the tree. The components must stay as they are meanwhile.
template <class T, class Visit>
void ForEachComponent(const Object& object, Visit visit) {
  const auto components = object.Components();
  const auto types = object.ComponentTypes();
  for (size_t i = 0; i < components.size(); ++i) {
    if (T* match = detail::CastComponent<T>(*components[i], types[i])) visit(*match);
  }
}

}  // namespace engine

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/scene/scene_item.h"

namespace engine {

// A node of the scene tree: a name, a pose, children and components. Its parent owns it; everyone
// else holds a Ref. Most of what it can do is declared in SceneItem.
class Object final : public SceneItem {
 public:
  // A shown, empty object at its parent's origin. Without a parent it joins the active scene.
  static Ref<Object> Create(std::string name, const Ref<Object>& parent = {});

  // For parts that a component builds for itself: a clone leaves them out, and builds its own.
  void MarkAsGenerated() { _generated = true; }
  bool IsGenerated() const { return _generated; }

  // For engine code that walks the tree every frame. The tree must not change during the walk.
  std::span<const std::shared_ptr<Object>> ChildObjects() const { return _children; }
  std::span<const std::shared_ptr<Component>> Components() const { return _components; }
  // The class of each of those, by its index.
  std::span<const size_t> ComponentTypes() const { return _componentTypes; }
  // Differs whenever the pose in the world may have changed since it was last asked for.
  uint32_t PoseVersion() const;
  // LocalToWorld() and Layer() of an object that the caller knows to be alive, without the check,
  // which reads a line of the object that a step over many of them need not.
  const Affine& WorldPose() const;
  int OwnLayer() const { return _layer; }

 private:
  friend class SceneItem;
  friend class World;

  Object() { _object = this; }
  void InvalidatePose();
  // Takes this out of its parent, or out of the list of roots.
  std::shared_ptr<Object> Detach();
  std::vector<std::shared_ptr<Object>>& Siblings() const;

  // Names and tags are apart, as only searches by name and logs read them. They come from the
  // slabs too, so that they do not lie among what is made along with each object.
  struct Labels {
    static void* operator new(size_t size);
    static void operator delete(void* labels, size_t size);

    std::string name, tag;
  };

  // Laid out by cache lines, an object taking four from a slab. The first holds what every owner
  // has, and what a move reads fills the next two: a move of a component's object, which goes
  // through the component, reads only the second, and the pose in the world only that and the
  // third.
  bool _activeSelf = true, _activeInHierarchy = false, _generated = false;
  std::unique_ptr<Labels> _labels = std::make_unique<Labels>();

  Object* _parent = nullptr;
  std::vector<std::shared_ptr<Object>> _children;
  Vec3 _position, _angles;
  int _layer = 0;
  mutable bool _poseIsStale = true;

  Vec3 _scale = Vec3::All(1);
  mutable uint32_t _poseVersion = 0;
  mutable Affine _localToWorld;

  std::vector<std::shared_ptr<Component>> _components;
  // The class of each component, in the same order: a search by class reads these, and touches
  // only the components that it finds.
  std::vector<size_t> _componentTypes;
};

// Destruction waits for the end of the frame. An empty reference is ignored.
void Destroy(const Ref<Object>& object);
// The same a frame later, for a large subtree that is not wanted at once, so that it does not
// weigh on a frame that has much else to do.
void DestroyNextFrame(const Ref<Object>& object);
void DestroyComponent(const Ref<Component>& component);
void DestroyNow(const Ref<Object>& object);

// A deep copy with the same local pose, under the given parent or else beside the original. Only
// scene-set fields are copied; references to things inside the original point into the copy.
Ref<Object> Clone(const Ref<Object>& original, const Ref<Object>& parent = {});
// The same, but hidden, so that none of its hooks has run yet.
Ref<Object> CloneHidden(const Ref<Object>& original, const Ref<Object>& parent = {});

// Clones a component's object and returns the copy's component.
template <class T>
  requires(!kHostsComponents<T>)
Ref<T> Clone(const Ref<T>& original, const Ref<Object>& parent = {}) {
  return Clone(original->GetObject(), parent)->template Get<T>();
}

}  // namespace engine

/*
 * Copies an object with its components and children in two passes. The first walks the tree, makes
 * each twin and notes it under its original's id; the second uses those notes to remap references
 * in the copied fields. A Cloner serves one run, since its notes and root stay with it.
 */
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class Cloner {
 public:
  Ref<Object> Run(const Object& original, const Ref<Object>& parent) {
    const Ref<Object> beside = original.Parent() ? original.Parent() : ActiveScene();
    Object& copy = Copy(original, parent ? *parent : *beside);
    // Waits for the whole tree, because a field may refer to something that is copied later in the
    // walk.
    for (const Fields& fields : _copiedFields) fields.Remap(_copies);
    return &copy;
  }

 private:
  Object& Copy(const Object& original, Object& parent) {
    // Taken first: a copy may be made inside its own original.
    const List<Ref<Object>> children = original.Children();
    Object& copy = World::Get().NewObject(original.Name(), &parent);
    _copies[original.GetLife().Id()] = &copy;
    if (!_root) _root = &copy;
    World::SetSwitch(copy, original.IsActiveSelf());
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalAngles(original.LocalAngles());
    copy.SetScale(original.Scale());

    for (const auto& component : original.Components()) {
      Component& twin = World::Get().Attach(copy, component->Type());
      twin.SetEnabled(component->IsEnabled());
      _copies[component->GetLife().Id()] = &twin;
      _copiedFields.emplace_back(Fields::Of(twin)).CopyFrom(Fields::Of(*component));
    }
    for (const Ref<Object>& child : children) {
      // Cloning A into its own child B puts the new A under B, so the walk meets it among B's
      // children. Without the check against the root it would copy the copy without end.
      if (!child->IsGenerated() && child.Peek() != _root) Copy(*child, copy);
    }
    return copy;
  }

  CloneMap _copies;
  const Object* _root = nullptr;
  std::vector<Fields> _copiedFields;
};

}  // namespace

Ref<Object> Clone(const Ref<Object>& original, const Ref<Object>& parent) {
  Ref<Object> copy = Cloner().Run(*original, parent);
  World::Get().Refresh(*copy);
  return copy;
}

Ref<Object> CloneHidden(const Ref<Object>& original, const Ref<Object>& parent) {
  Ref<Object> copy = Cloner().Run(*original, parent);
  // Only the root is switched off; the children keep the switches they were copied with.
  World::SetSwitch(*copy, false);
  return copy;
}

}  // namespace engine

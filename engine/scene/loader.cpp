/*
 * Turns an expanded description into objects in the world. The whole tree is made first, with its
 * components attached and collected in a list; then the fields of each are read, and only when all
 * are set does OnLoaded run, over the same list. A failure on the way removes the partly built
 * tree and reaches the caller as the same exception.
 */
#include "engine/scene/loader.h"

#include <fmt/format.h>

#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr std::string_view kEnabledKey = "enabled";

class Builder {
 public:
  // Every object and component exists before any field is read, so references may point forwards.
  void Build(Object& root, const DataNode& description) {
    Fill(root, description);
    for (const auto& [component, node] : _components) {
      Fields::Of(*component).Read(node, component, kEnabledKey);
    }
    for (const auto& [component, node] : _components) component->OnLoaded(node);
  }

 private:
  void Fill(Object& object, const DataNode& description) {
    // The first character decides what a key is: "/Door" is a child named "Door", a capital starts
    // a component, and the rest are properties of the object itself.
    for (const auto& [key, value] : description.Entries()) {
      if (key.starts_with('/')) {
        Fill(World::Get().NewObject(key.substr(1), &object), value);
      } else if (std::isupper(key[0])) {
        AddComponent(object, key, value);
      } else {
        SetProperty(object, key, value);
      }
    }
  }

  void AddComponent(Object& object, std::string_view key, const DataNode& node) {
    // "Swiper 2" is a second Swiper on the same object.
    const std::string_view name = key.substr(0, key.find(' '));
    const ComponentType* type = ComponentType::Find(name);
    if (!type)
      node.Fail(fmt::format("unknown component '{}' (a child is written '/{}')", name, key));
    Component& component = World::Get().Attach(object, *type);
    // Read here because the later field pass merely tolerates this key as reserved.
    if (node.IsMapping() && node[kEnabledKey]) component.SetEnabled(node[kEnabledKey].AsBool());
    _components.emplace_back(&component, node);
  }

  static void SetProperty(Object& object, std::string_view key, const DataNode& value) {
    if (key == "at") {
      object.SetLocalPosition(value.IsScalar() ? Vec3(value.AsVec2()) : value.AsVec3());
    } else if (key == "angle") {
      // A single number turns about z: 90 gives (0, 0, 90).
      object.SetLocalAngles(value.IsScalar() ? Vec3(0, 0, value.AsFloat()) : value.AsVec3());
    } else if (key == "scale") {
      // Two numbers leave the depth alone: [2, 3] becomes (2, 3, 1), whatever AsVec3 puts in the
      // third place.
      const bool isFlat = value.IsSequence() && value.Items().size() == 2;
      object.SetScale(isFlat ? value.AsVec3().WithZ(1) : value.AsVec3());
    } else if (key == "active") {
      World::SetSwitch(object, value.AsBool());
    } else if (key == "tag") {
      object.SetTag(value.AsString());
    } else if (key == "name") {
      object.SetName(value.AsString());
    } else if (key == "layer") {
      if (value.AsInt() < 0 || value.AsInt() > 31) value.Fail("a layer is a number from 0 to 31");
      object.SetLayer(value.AsInt());
    } else {
      value.Fail(fmt::format(
          "unknown key '{}' (known: at, angle, scale, active, tag, layer, name, use, with, "
          "a Component, a /child)",
          key));
    }
  }

  std::vector<std::pair<Component*, DataNode>> _components;
};

}  // namespace

Object& BuildObjects(const DataNode& description, std::string name, Object* parent) {
  Object& root = World::Get().NewObject(std::move(name), parent);
  try {
    Builder().Build(root, description);
  } catch (...) {
    // The root already hangs in the tree and owns all that was built beneath it, so destroying it
    // at once removes everything before the caller sees the exception.
    World::Get().DestroyNow(root);
    throw;
  }
  return root;
}

}  // namespace engine

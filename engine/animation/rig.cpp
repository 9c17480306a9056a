/*
 * Reads a skeleton from data and finds its bones by name. Bones are taken in order, so that a
 * parent is in the list before its children, and slots follow once all bones are there. `look` and
 * `motions` are allowed but not read here: Wardrobe fills them in when the names of all rigs are
 * known.
 */
#include "engine/animation/rig.h"

#include "engine/base/data_node.h"

namespace engine {

Placement ReadPlacement(const DataNode& node, Placement place) {
  if (node["at"]) place.at = node["at"].AsVec2();
  if (node["angle"]) place.angle = node["angle"].AsFloat();
  if (node["scale"]) place.scale = node["scale"].AsVec2();
  return place;
}

Rig Rig::ReadSkeleton(const DataNode& node) {
  node.AllowKeys({"bones", "slots", "look", "motions"});
  Rig rig;
  const auto boneAt = [&](const DataNode& name) {
    const int bone = rig.FindBone(name.AsString());
    if (bone == kNoBone) name.Fail(fmt::format("there is no bone '{}' above", name.AsString()));
    return bone;
  };
  for (const auto& [name, bone] : node["bones"].Entries()) {
    bone.AllowKeys({"parent", "at", "angle", "scale", "mirror"});
    // The parent is looked up before the bone is added, so a bone cannot be its own.
    rig.bones.push_back({name, bone["parent"] ? boneAt(bone["parent"]) : kNoBone,
                         ReadPlacement(bone), bone["mirror"] && bone["mirror"].AsBool()});
  }
  if (rig.bones.empty()) node.Fail("a rig needs a bone");
  for (const DataNode& slot : node["slots"].Items()) {
    slot.AllowKeys({"part", "bone", "color"});
    rig.slots.push_back({slot["part"].AsString(), boneAt(slot["bone"]),
                         slot["color"] ? slot["color"].AsString() : ""});
  }
  return rig;
}

// Of equal names, the first is found.
int Rig::FindBone(std::string_view name) const {
  const auto found = std::ranges::find(bones, name, &Bone::name);
  return found == bones.end() ? kNoBone : static_cast<int>(found - bones.begin());
}

}  // namespace engine

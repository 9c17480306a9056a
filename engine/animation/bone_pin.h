#pragma once

#include "engine/scene/component.h"

namespace engine {

// Keeps its object on a bone of its parent's animator, so that a scene's own object can be held.
class BonePin : public Component {
 public:
  std::string bone = "handR";
  Vec2 offset;
  bool turns = false;  // With the bone.
  FIELDS(Component, bone, offset, turns)

  void OnLoaded(const DataNode& source) override;
  void LateUpdate() override;
};

}  // namespace engine

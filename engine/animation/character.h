#pragma once

#include "engine/animation/rig.h"
#include "engine/scene/fields.h"

namespace engine {

// A rig and how it is dressed. As a field it is a name from a cast.yaml, or a description such as
// `{base: man, colors: {shirt: red}}` or `{image: stock/crab, size: 1}`.
struct Character {
  std::shared_ptr<const Rig> rig;
  std::vector<LookPtr> looks;
  float scale = 1;
  // Those of the states.yaml beside the file that names the character.
  std::shared_ptr<const AnimationStates> states;
};

template <>
struct FieldTraits<Character> {
  static void Read(Character& field, const DataNode& node, const FieldContext& context);
};

template <>
struct FieldTraits<AnimationStates> {
  static void Read(AnimationStates& field, const DataNode& node, const FieldContext& context);
};

}  // namespace engine

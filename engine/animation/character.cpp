/*
 * Reads characters and animation states from scene data through the shared wardrobe, so names in a
 * scene resolve against one common set of looks and motions.
 */
#include "engine/animation/character.h"

#include "engine/animation/look_reader.h"
#include "engine/animation/wardrobe.h"
#include "engine/base/global.h"

namespace engine {

void FieldTraits<Character>::Read(Character& field, const DataNode& node, const FieldContext&) {
  field = Global<Wardrobe>().ReadCharacter(node);
}

void FieldTraits<AnimationStates>::Read(AnimationStates& field, const DataNode& node,
                                        const FieldContext&) {
  // The reader is made for this one call, over the wardrobe's shared looks.
  field = LookReader(Global<Wardrobe>().Shared()).ReadStates(node);
}

}  // namespace engine

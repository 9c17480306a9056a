/*
 * Moves an object along with a bone of its parent's animator, checking the bone's name on load and
 * placing the object in LateUpdate, while the animator advances its time in Update.
 */
#include "engine/animation/bone_pin.h"

#include "engine/animation/animator.h"

namespace engine {

REGISTER_COMPONENT(BonePin);

void BonePin::OnLoaded(const DataNode& source) {
  const Ref<Animator> animator = GetInParent<Animator>();
  // Without an animator or a rig at load, the name goes unchecked here, and BonePlace throws later
  // if it is unknown.
  if (animator && animator->character.rig &&
      animator->character.rig->FindBone(bone) == Rig::kNoBone) {
    source.Fail(fmt::format("there is no bone '{}'", bone));
  }
}

void BonePin::LateUpdate() {
  // Taken out of the character, the object goes its own way.
  const Ref<Animator> animator = Parent() ? Parent()->Get<Animator>() : Ref<Animator>();
  if (!animator) return;
  const Affine place = animator->BonePlace(bone);
  // The angle is taken from the bone's y axis, where upright is 90 degrees: an axis at 120 gives a
  // turn of 30. A flipped character mirrors that axis to 60, which gives -30.
  const float angle = turns ? place.y.XY().Angle() - 90 : 0;
  // The offset turns with the bone, so a held object keeps its place relative to it. With turns
  // off the angle is 0 and the offset stays as written.
  SetLocalPosition(place.origin + offset.Rotated(angle));
  if (turns) SetLocalAngle(angle);
}

}  // namespace engine

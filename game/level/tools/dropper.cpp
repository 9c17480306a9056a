/*
 * Reports what an object lies over at the end of a drag. CheckDrop runs on the onDragEnded of the
 * Dragger on the same object, queries the physics by area or by point, filters the hits and raises
 * onDropped with what is left.
 */
#include "game/level/tools/dropper.h"

#include "engine/physics/physics.h"

namespace pondero {

REGISTER_COMPONENT(Dropper);

void Dropper::OnCreate() {
  ToolBase::OnCreate();
  On(GetDragger()->onDragEnded, [this] { CheckDrop(); });
}

void Dropper::CheckDrop() {
  // Cut short, as a popup came up over it, it was let go nowhere.
  if (!IsActive() || GetDragger()->WasCutShort()) return;
  const Ref<Collider> own = Get<Collider>();
  const Ref<Collider> tested = overriddenTriggerCollider ? overriddenTriggerCollider : own;

  List<Ref<Collider>> found;
  if (useOverlapPointInstead) {
    found = Physics::OverlapPoint(pointToCheckOverlap ? pointToCheckOverlap->Position().XY()
                                                      : own->Bounds().Center());
  } else {
    found = Physics::OverlapCollider(tested);
  }
  std::erase_if(found, [this](const auto& collider) { return !IsAtWantedDepth(*collider); });
  // Clamped to the number found, since resize would otherwise pad the list with null entries: a
  // cap of 10 over 3 hits leaves 3.
  if (useOverlapPointInstead) found.resize(Clamp(maxAllowedOverlapCount, 0, found.Count()));
  std::erase_if(found, [&](const auto& collider) { return collider == own || collider == tested; });
  if (!found.empty()) onDropped(found);
}

bool Dropper::IsAtWantedDepth(const Collider& collider) const {
  if (checkDepth == DepthCheckMode::None) return true;
  const float depth = collider.Position().z;
  return (depth >= minDepth && depth <= maxDepth) == (checkDepth == DepthCheckMode::Inside);
}

}  // namespace pondero

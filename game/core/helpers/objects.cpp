/*
 * Swaps, turns and counts scene objects for stages and screens. The turning functions share
 * AngleTowards, which works in degrees about the z axis, except the flipping LookAt2D, which also
 * uses the y axis. The counting ones share CountChildren and differ in the test and in how many
 * children they look at.
 */
#include "game/core/helpers/objects.h"

#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"

namespace pondero {
namespace {

// With a step, the turn takes the shorter way round and is capped. From 350 degrees towards 10 the
// difference is 20; a step of 0.1 radians is about 5.73 degrees, so the result is about 355.73.
float AngleTowards(const SceneItem& item, Vec2 target, std::optional<float> stepRadians = {}) {
  const float angle = (target - item.Position()).XY().Angle();
  if (!stepRadians) return angle;
  return item.Angle() + MoveTowards(0, DeltaAngle(item.Angle(), angle), *stepRadians * kRadToDeg);
}

int CountChildren(const Ref<Object>& parent, int first, bool (SceneItem::*holds)() const) {
  int count = 0;
  for (int i = 0; i < first; ++i) count += (*parent->Child(i).*holds)();
  return count;
}

}  // namespace

void ReplaceWith(Ref<Object> first, Ref<Object> other, bool copyTransform) {
  if (copyTransform) {
    other->SetPosition(first->Position());
    other->SetAngles(first->Angles());
    other->SetScale(first->Scale());
  }
  first->Hide();
  other->Show();
  // Raised last, so listeners find the first hidden and the other shown and in place.
  onReplaced(first, other);
}

Ref<Object> LookAt2D(Ref<Object> object, Vec3 targetPosition, float angleOffset) {
  object->SetAngles({0, 0, AngleTowards(*object, targetPosition) + angleOffset});
  return object;
}

Ref<Object> LookAt2DWithStepping(Ref<Object> object, Vec3 targetPosition, float step) {
  object->SetAngles({0, 0, AngleTowards(*object, targetPosition, step)});
  return object;
}

void LookAt2D(Rigidbody& body, Vec2 targetPosition, std::optional<float> step) {
  body.MoveRotation(AngleTowards(body, targetPosition, step));
}

Vec3 LookAt2D(Ref<Object> object, Vec3 targetPosition, bool& isLookingRight, bool setRotation) {
  const Vec2 way = targetPosition - object->Position();
  isLookingRight = way.x >= 0;
  // Without setRotation the side comes from the present rotation: a z axis turned backwards means
  // the object is flipped.
  const bool flipped = setRotation ? !isLookingRight : Affine::Rotation(object->Angles()).z.z < 0;
  // Negating a leftward direction keeps the tilt within 90 degrees of level, so the picture never
  // stands on its head. For a way of (-1, 1) the tilt is -45, and a flipped object gets the angles
  // (0, 180, 45).
  const float tilt = (isLookingRight ? way : -way).Angle();
  const Vec3 angles{0, flipped ? 180.f : 0.f, Repeat(flipped ? -tilt : tilt, 360)};
  if (setRotation) object->SetAngles(angles);
  return angles;
}

Ref<Object> PickRandomChild(const Ref<Object>& parent) {
  return parent->Child(Random::Range(0, parent->ChildCount()));
}

int GetActiveSelfChildCount(const Ref<Object>& parent) {
  return CountChildren(parent, parent->ChildCount(), &SceneItem::IsActiveSelf);
}

int GetActiveInHierarchyChildCount(const Ref<Object>& parent) {
  return CountChildren(parent, parent->ChildCount(), &SceneItem::IsActiveInHierarchy);
}

int GetActiveSiblingIndex(const Ref<Object>& object) {
  // Counts the active siblings up to and including the object, less one. With on, off, on the
  // third gets 1. An object that is itself off gets the index of the last active one before it, or
  // -1.
  return CountChildren(object->Parent(), object->SiblingIndex() + 1, &SceneItem::IsActiveSelf) - 1;
}

}  // namespace pondero

// Position, rotation and scale: the part of SceneItem that is geometry.
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Brings each angle into one turn, so -90 is kept as 270 and a full turn equals none.
Vec3 Wrapped(Vec3 angles) {
  return {Repeat(angles.x, 360), Repeat(angles.y, 360), Repeat(angles.z, 360)};
}

bool IsFlat(Vec3 angles) { return angles.x == 0 && angles.y == 0; }

// A turn as it looks from outside a mirrored parent: it goes the other way.
Vec3 Mirrored(Vec3 angles, Vec3 scale) {
  // A turn about one axis reverses when exactly one of the other two axes is mirrored. With scale
  // (-1, 1, 1) the x angle stays and y and z change sign; with two negative axes, the turn about
  // the third is unchanged.
  const auto sign = [](float a, float b) { return (a < 0) != (b < 0) ? -1.f : 1.f; };
  return angles * Vec3(sign(scale.y, scale.z), sign(scale.x, scale.z), sign(scale.x, scale.y));
}

}  // namespace

void Object::InvalidatePose() {
  World::Moved();
  // What lies beneath a stale object is stale already.
  if (std::exchange(_poseIsStale, true)) return;
  for (const auto& child : _children) child->InvalidatePose();
}

uint32_t Object::PoseVersion() const {
  // Brings the pose up to date first, so that a pending move is counted. Several moves between two
  // calls raise the version once.
  LocalToWorld();
  return _poseVersion;
}

const Affine& SceneItem::LocalToWorld() const { return Self().WorldPose(); }

const Affine& Object::WorldPose() const {
  if (_poseIsStale) {
    const Affine local = Affine::Pose(_position, _angles, _scale);
    // Asking the parent refreshes stale ancestors first. That keeps the rule InvalidatePose relies
    // on when it stops early: nothing up to date lies beneath something stale.
    _localToWorld = _parent ? _parent->LocalToWorld() * local : local;
    _poseIsStale = false;
    ++_poseVersion;
  }
  return _localToWorld;
}

Vec3 SceneItem::LocalPosition() const { return Self()._position; }
Vec3 SceneItem::LocalAngles() const { return Self()._angles; }
Vec3 SceneItem::Scale() const { return Self()._scale; }

void SceneItem::SetLocalPosition(Vec3 position) {
  Object& self = Self();
  // Setting the value it already has leaves the subtree's poses valid.
  if (std::exchange(self._position, position) != position) self.InvalidatePose();
}

void SceneItem::SetLocalAngles(Vec3 angles) {
  Object& self = Self();
  angles = Wrapped(angles);
  if (std::exchange(self._angles, angles) != angles) self.InvalidatePose();
}

void SceneItem::SetScale(Vec3 scale) {
  Object& self = Self();
  if (std::exchange(self._scale, scale) != scale) self.InvalidatePose();
}

Vec3 SceneItem::Position() const { return LocalToWorld().origin; }

void SceneItem::SetPosition(Vec3 position) {
  const Object* parent = Self()._parent;
  static constexpr Affine kIdentity;
  // Under an unmoved parent the position is stored as given, without rounding from an inverse
  // transform.
  const bool isMoved = parent && parent->LocalToWorld() != kIdentity;
  SetLocalPosition(isMoved ? parent->ToLocal(position) : position);
}

Vec3 SceneItem::WorldScale() const {
  const Object& self = Self();
  // Multiplies the scales up to the root axis by axis; rotations in between are not taken into
  // account.
  return self._parent ? self._parent->WorldScale() * self._scale : self._scale;
}

Vec3 SceneItem::Angles() const {
  const Object& self = Self();
  if (!self._parent) return self._angles;
  const Vec3 outer = self._parent->Angles();
  const Vec3 inner = Mirrored(self._angles, self._parent->WorldScale());
  // Plain sums wherever they hold, so that angles read back exactly as they were set.
  if (outer == Vec3() || IsFlat(inner)) return Wrapped(outer + inner);
  return (Affine::Rotation(outer) * Affine::Rotation(inner)).Angles();
}

void SceneItem::SetAngles(Vec3 angles) {
  if (const Object* parent = Self()._parent) {
    const Vec3 outer = parent->Angles();
    const Vec3 difference = Wrapped(angles - outer);
    const Vec3 inner =
        outer == Vec3() || IsFlat(difference)
            ? difference
            : (Affine::Rotation(outer).Inverse() * Affine::Rotation(angles)).Angles();
    // Mirroring only flips signs, so doing it again in Angles undoes it. Under a parent turned by
    // 30 about z with scale (-1, 1, 1), a wanted 50 leaves 20, is mirrored to -20 and stored as
    // 340; Angles then gives 30 - 340, wrapped to 50.
    angles = Mirrored(inner, parent->WorldScale());
  }
  SetLocalAngles(angles);
}

}  // namespace engine

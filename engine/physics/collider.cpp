/*
 * Answers questions about one collider from a shape built at the moment of the call, and ties the
 * collider to the physics world while it is enabled. Subclasses supply AddShape, which GetShape
 * runs; the bounds, point and touch tests go through GetShape, so they see moves that no step has
 * seen yet. Contacts differs: it asks the world, through the fixture that OnEnable stores and
 * OnDisable gives up.
 */
#include "engine/physics/collider.h"

#include "engine/base/global.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

Shape ShapeOf(Collider& collider) {
  Shape shape;
  collider.GetShape(shape);
  return shape;
}

void IncludeOwnPicture(const Object& object, const Affine& toRoot, std::optional<Box>& bounds) {
  for (const auto& renderer : object.GetAll<Renderer>()) {
    const Box box = toRoot.Bounds(renderer->LocalBounds());
    if (!box.IsEmpty()) bounds = bounds ? bounds->Including(box) : box;
  }
}

// By local poses, which still tell the size when the root is scaled to nothing.
void IncludeChildPictures(const Object& object, const Affine& toRoot, std::optional<Box>& bounds) {
  for (const auto& child : object.Children()) {
    if (!child->IsActiveSelf()) continue;
    // The child's pose stands on the right, so it applies first and the way up to the root after
    // it.
    const Affine childToRoot =
        toRoot * Affine::Pose(child->LocalPosition(), child->LocalAngles(), child->Scale());
    IncludeOwnPicture(*child, childToRoot, bounds);
    IncludeChildPictures(*child, childToRoot, bounds);
  }
}

}  // namespace

Box Collider::Bounds() {
  const Shape shape = ShapeOf(*this);
  // With no shape there is still a box, of no size, at the object's position.
  return shape.empty() ? Box::Around(Position(), {}) : BoundsOf(shape);
}

bool Collider::OverlapPoint(Vec2 point) {
  const Convex probe = CircleAt(point, 0);
  return Overlap(ShapeOf(*this), {&probe, 1});
}

// OnDisable empties `_fixture`, so an expired one marks a disabled collider even if something else
// still holds the fixture.
bool Collider::IsTouching(Ref<Collider> other) {
  return other && !_fixture.expired() && !other->_fixture.expired() &&
         Overlap(ShapeOf(*this), ShapeOf(*other));
}

List<Ref<Collider>> Collider::Contacts(bool hearsPassers) const {
  const auto fixture = _fixture.lock();
  if (!fixture) return {};
  return Global<PhysicsWorld>().Contacts(*fixture, hearsPassers);
}

Vec2 Collider::ClosestPoint(Vec2 point) { return NearestPoint(ShapeOf(*this), point); }

bool HasArea(const Affine& toWorld) {
  const float area = Cross(toWorld.x, toWorld.y);
  // Two axes scaled to 1e-5 give an area of 1e-10, which counts as nothing; mirroring only turns
  // the sign. One infinite or NaN term spoils the whole sum, so a single test covers all three.
  return std::abs(area) > 1e-8f && std::isfinite(area + toWorld.origin.x + toWorld.origin.y);
}

void Collider::GetShape(Shape& shape) {
  shape.clear();
  const Affine& toWorld = LocalToWorld();
  if (HasArea(toWorld)) AddShape(toWorld, shape);
}

Ref<Rigidbody> Collider::Body() const { return GetInParent<Rigidbody>(); }

void Collider::OnEnable() { _fixture = Global<PhysicsWorld>().Add(this); }

void Collider::OnDisable() {
  // The exchange empties `_fixture` before the world is told, so a second call finds nothing to
  // remove.
  if (const auto fixture = std::exchange(_fixture, {}).lock())
    Global<PhysicsWorld>().Remove(*fixture);
}

// The last moment at which a listener can still look at the collider that left.
void Collider::OnDestroy() { Global<PhysicsWorld>().SendEvents(); }

Box Collider::PictureBounds() const {
  std::optional<Box> bounds;
  IncludeOwnPicture(*GetObject(), {}, bounds);
  if (!bounds) IncludeChildPictures(*GetObject(), {}, bounds);
  return bounds.value_or(Box::Around({}, {1, 1}));
}

}  // namespace engine

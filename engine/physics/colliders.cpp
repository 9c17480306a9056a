/*
 * Turns the sizes, offsets and points of the concrete colliders into convex pieces in world space.
 * Boxes, circles and capsules first describe themselves as a ColliderForm, and ConvexOf alone
 * turns that into a piece; polygons and edges add their pieces directly. A missing size is taken
 * from the picture on first use and then kept, which also moves `offset`, so a size must be asked
 * for before the offset is read.
 */
#include "engine/physics/colliders.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CircleCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(PolygonCollider);
REGISTER_COMPONENT(EdgeCollider);

Convex ConvexOf(const ColliderForm& form, const Affine& toWorld) {
  using enum ColliderForm::Kind;
  if (form.kind == Circle) {
    // A circle stays round under uneven scale and takes the larger one: radius 0.5 scaled by 2 and
    // 3 becomes 1.5.
    const float scaled = form.size.x * std::max(toWorld.x.XY().Length(), toWorld.y.XY().Length());
    return CircleAt(toWorld.Point(form.offset), scaled);
  }
  if (form.kind == Box) return BoxAt(toWorld, Box::Around(form.offset, form.size));

  const Vec2 half = form.size / 2;
  Vec2 along = toWorld.x.XY() * half.x;
  Vec2 across = toWorld.y.XY() * half.y;
  // The longer half is chosen after scaling, so uneven scale can turn a capsule from upright to
  // lying. A size of 1 by 3, unscaled, gives halves of 1.5 and 0.5: the end points lie 1 from the
  // center with radius 0.5, 3 in all. Equal halves leave both points at the center, a circle.
  if (along.Length() < across.Length()) std::swap(along, across);
  const Vec2 center = toWorld.Point(form.offset);
  const Vec2 reach = along - along.Normalized() * across.Length();
  return {{center - reach, center + reach}, 2, across.Length()};
}

Vec2 BoxCollider::Size() {
  if (const std::optional<Vec2>& known = _size; known) return *known;
  const Box picture = PictureBounds();
  _size = picture.Size();
  // This happens once, since `_size` is now set. A picture from (0, 0) to (2, 4) moves an offset
  // of (0.5, 0) to (1.5, 2).
  offset = offset + picture.Center();
  return picture.Size();
}

// Size() first, as it may move the offset.
ColliderForm BoxCollider::Form() {
  const Vec2 size = Size();
  return {ColliderForm::Kind::Box, isTrigger, offset, size};
}

void BoxCollider::AddShape(const Affine& toWorld, Shape& shape) {
  shape.push_back(ConvexOf(Form(), toWorld));
}

float CircleCollider::Radius() {
  if (const std::optional<float>& known = _radius; known) return *known;
  const Box picture = PictureBounds();
  const float radius = std::max(picture.Width(), picture.Height()) / 2;
  _radius = radius;
  offset = offset + picture.Center();
  return radius;
}

ColliderForm CircleCollider::Form() {
  // Asked for before `offset` is read below, because the first call may move it.
  const float radius = Radius();
  return {ColliderForm::Kind::Circle, isTrigger, offset, {radius, radius}};
}

void CircleCollider::AddShape(const Affine& toWorld, Shape& shape) {
  shape.push_back(ConvexOf(Form(), toWorld));
}

ColliderForm CapsuleCollider::Form() {
  // Named with its class, the call goes to the box's version and not back to this one.
  ColliderForm form = BoxCollider::Form();
  form.kind = ColliderForm::Kind::Capsule;
  return form;
}

void CapsuleCollider::AddShape(const Affine& toWorld, Shape& shape) {
  shape.push_back(ConvexOf(Form(), toWorld));
}

void PolygonCollider::AddShape(const Affine& toWorld, Shape& shape) {
  // `points` can be changed in place without notice, so it is compared with the copy that was last
  // cut up. The triangles are kept without pose or offset, so moving the object needs no new cut.
  if (points != _triangulated) {
    _triangulated = points;
    _triangles = Triangulate(points);
  }
  // A copy, so that the kept triangles stay in the object's own space.
  for (Convex triangle : _triangles) {
    for (Vec2& point : triangle.points) point = toWorld.Point(point + offset);
    shape.push_back(triangle);
  }
}

List<Vec3> EdgeCollider::WorldPoints() const {
  List<Vec3> world;
  for (Vec2 point : points) world.push_back(LocalToWorld().Point(point + offset));
  return world;
}

void EdgeCollider::AddShape(const Affine& toWorld, Shape& shape) {
  // Each point after the first closes one segment: four points give three, and one point or none
  // adds nothing.
  for (int i = 1; i < points.Count(); ++i)
    shape.push_back(
        {{toWorld.Point(points[i - 1] + offset), toWorld.Point(points[i] + offset)}, 2});
}

}  // namespace engine

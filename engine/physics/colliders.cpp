#include "engine/physics/colliders.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);
REGISTER_COMPONENT(CircleCollider);
REGISTER_COMPONENT(CapsuleCollider);
REGISTER_COMPONENT(PolygonCollider);
REGISTER_COMPONENT(EdgeCollider);

Vec2 BoxCollider::Size() {
  if (!_size) {
    const Box picture = PictureBounds();
    _size = picture.Size();
    offset += picture.Center();
  }
  return *_size;
}

void BoxCollider::AddShape(const Affine& toWorld, Shape& shape) {
  const Vec2 extent = Size();
  shape.push_back(BoxAt(toWorld, Box::Around(offset, extent)));
}

float CircleCollider::Radius() {
  if (!_radius) {
    const Box picture = PictureBounds();
    _radius = std::max(picture.Width(), picture.Height()) / 2;
    offset += picture.Center();
  }
  return *_radius;
}

void CircleCollider::AddShape(const Affine& toWorld, Shape& shape) {
  const float scaled = Radius() * std::max(toWorld.x.XY().Length(), toWorld.y.XY().Length());
  shape.push_back(CircleAt(toWorld.Point(offset), scaled));
}

void CapsuleCollider::AddShape(const Affine& toWorld, Shape& shape) {
  const Vec2 half = Size() / 2;
  Vec2 along = toWorld.x.XY() * half.x;
  Vec2 across = toWorld.y.XY() * half.y;
  if (along.Length() < across.Length()) std::swap(along, across);
  const Vec2 center = toWorld.Point(offset);
  const Vec2 reach = along - along.Normalized() * across.Length();
  shape.push_back({{center - reach, center + reach}, 2, across.Length()});
}

void PolygonCollider::AddShape(const Affine& toWorld, Shape& shape) {
  if (points != _triangulated) {
    _triangulated = points;
    _triangles = Triangulate(points);
  }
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
  for (int i = 1; i < points.Count(); ++i)
    shape.push_back(
        {{toWorld.Point(points[i - 1] + offset), toWorld.Point(points[i] + offset)}, 2});
}

}  // namespace engine

#pragma once

#include "engine/base/list.h"
#include "engine/physics/collider.h"

// A box, circle or capsule that is given no size fits the object's picture when it is first used,
// and `offset` then counts from the middle of that picture.
namespace engine {

class BoxCollider : public Collider {
 public:
  FIELDS(Collider, _size)

  Vec2 Size();
  void SetSize(Vec2 value) { _size = value; }
  ColliderForm Form() override;

 private:
  void AddShape(const Affine& toWorld, Shape& shape) override;

  ShapeInput<std::optional<Vec2>> _size;
};

class CircleCollider : public Collider {
 public:
  FIELDS(Collider, _radius)

  float Radius();
  void SetRadius(float value) { _radius = value; }
  ColliderForm Form() override;

 private:
  void AddShape(const Affine& toWorld, Shape& shape) override;

  ShapeInput<std::optional<float>> _radius;
};

// A box whose two shorter sides are half circles.
class CapsuleCollider : public BoxCollider {
 public:
  ColliderForm Form() override;

 private:
  void AddShape(const Affine& toWorld, Shape& shape) override;
};

// A closed outline, hollow places allowed, that does not cross itself.
class PolygonCollider : public Collider {
 public:
  List<Vec2> points;
  FIELDS(Collider, points)

 private:
  void AddShape(const Affine& toWorld, Shape& shape) override;

  List<Vec2> _triangulated;
  Shape _triangles;
};

// An open line through the points.
class EdgeCollider : public Collider {
 public:
  List<Vec2> points;
  FIELDS(Collider, points)

  List<Vec3> WorldPoints() const;

 private:
  void AddShape(const Affine& toWorld, Shape& shape) override;
};

}  // namespace engine

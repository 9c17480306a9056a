#pragma once

#include <memory>

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine {

struct Fixture;
class Rigidbody;

// An area of an object that the pointer can hit and other colliders can touch, for as long as it is
// enabled and shown. It follows the object's pose; sizes and offsets are in the object's own space.
// The kinds are in colliders.h.
class Collider : public Component {
 public:
  Vec2 offset;
  // A trigger only reports contacts. Solid colliders stop dynamic bodies.
  bool isTrigger = true;
  float friction = 0.4f;
  float bounciness = 0;
  FIELDS(Component, offset, isTrigger, friction, bounciness)

  // All of these are in world space, and see the moves made in this frame.
  Box Bounds();
  bool OverlapPoint(Vec2 point);
  bool IsTouching(Ref<Collider> other);
  Vec2 ClosestPoint(Vec2 point);
  // Replaces `shape`. It is empty while the object is scaled to nothing.
  void GetShape(Shape& shape);

  // The nearest body on or above the object, if any.
  Ref<Rigidbody> Body() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // What a collider with no size takes for its own: the object's renderer, else the renderers
  // beneath it, else a unit square.
  Box PictureBounds() const;

 private:
  virtual void AddShape(const Affine& toWorld, Shape& shape) = 0;

  std::weak_ptr<Fixture> _fixture;
};

}  // namespace engine

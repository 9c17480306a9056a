#pragma once

#include <memory>

#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine {

struct Fixture;
class Rigidbody;

namespace detail {
inline uint64_t shapeInputWrites = 0;
}  // namespace detail

// A field of a collider that its shape is made from. Writing it tells the physics to make every
// collider's shape afresh at its next step; until then, a step makes a box's, capsule's or circle's
// from what it kept of it and the object's pose, and reads nothing of the collider.
template <class T>
class ShapeInput {
 public:
  ShapeInput() = default;
  ShapeInput(T value) : _value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  ShapeInput(const ShapeInput& other) : _value(other._value) {}
  ShapeInput& operator=(const ShapeInput& other) { return *this = other._value; }
  ShapeInput& operator=(T value) {
    _value = std::move(value);
    ++detail::shapeInputWrites;
    return *this;
  }
  ~ShapeInput() = default;

  operator const T&() const { return _value; }  // NOLINT(google-explicit-constructor)
  const T& Get() const { return _value; }

 private:
  T _value{};
};

template <class T>
struct FieldTraits<ShapeInput<T>> {
  static void Read(ShapeInput<T>& field, const DataNode& node, const FieldContext& context) {
    T value{};
    FieldTraits<T>::Read(value, node, context);
    field = std::move(value);
  }
};

// What the shape of a box, capsule or circle is made from, besides the pose.
struct ColliderForm {
  enum class Kind : uint8_t { Other, Box, Capsule, Circle };
  Kind kind = Kind::Other;
  bool isTrigger = true;
  Vec2 offset;
  Vec2 size;  // a circle's radius is its x
};

// Whether the pose leaves a shape any area. A collider has none while its object is scaled to
// nothing.
bool HasArea(const Affine& toWorld);
// The shape of a collider of that form, which is not `Other`, in the world.
Convex ConvexOf(const ColliderForm& form, const Affine& toWorld);

// An area of an object that the pointer can hit and other colliders can touch, for as long as it is
// enabled and shown. It follows the object's pose; sizes and offsets are in the object's own space.
// The kinds are in colliders.h.
class Collider : public Component {
 public:
  ShapeInput<Vec2> offset;
  // A trigger only reports contacts. Solid colliders stop dynamic bodies.
  ShapeInput<bool> isTrigger = true;
  float friction = 0.4f;
  float bounciness = 0;
  FIELDS(Component, offset, isTrigger, friction, bounciness)

  // All of these are in world space, and see the moves made in this frame.
  Box Bounds();
  bool OverlapPoint(Vec2 point);
  bool IsTouching(Ref<Collider> other);
  Vec2 ClosestPoint(Vec2 point);
  // The triggers that touch it, or that it touches, as the last step found them: those whose
  // enter its listeners have had, or would have had, which with `hearsPassers` includes what
  // passes (Physics::LetPass).
  List<Ref<Collider>> Contacts(bool hearsPassers = false) const;
  // Replaces `shape`. It is empty while the object is scaled to nothing.
  void GetShape(Shape& shape);

  // Of a box, capsule or circle; `Other` for the rest, whose shapes are made afresh in each step.
  virtual ColliderForm Form() { return {}; }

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
  friend class PhysicsWorld;
};

}  // namespace engine

#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace engine {

class Collider;

// A contact between two solid colliders, as one of them sees it.
struct Collision {
  Ref<Collider> collider;  // the other one
  Ref<Collider> own;
  Vec2 point;
  Vec2 normal;  // away from the other one
};

// A component that derives from this hears the contacts of the colliders on its object and, if the
// object has a Rigidbody, of all that body's colliders. They are sent after each physics step, in
// the order in which the colliders appeared. Colliders of one object or one body never touch.
class IContactListener {
 public:
  virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
  // In every step between the enter and the exit.
  virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
  // Also when the other one is hidden, disabled or destroyed.
  virtual void OnTriggerExit(Ref<Collider> /*other*/) {}

  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Whether it hears, too, what an object that passes begins to touch: Physics::LetPass.
  virtual bool HearsPassers() const { return false; }

 protected:
  ~IContactListener() = default;
};

}  // namespace engine

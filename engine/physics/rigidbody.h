#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace engine {

enum class BodyType {
  Dynamic,    // falls, and is stopped by solid colliders
  Kinematic,  // keeps its velocity whatever it meets
};
ENUM_NAMES(BodyType, Dynamic, Kinematic)

// Lets the physics move an object, and joins the colliders on and below it into one thing.
// Triggers need no body. The object can still be placed by hand at any time.
class Rigidbody : public Component {
 public:
  BodyType type = BodyType::Kinematic;
  Vec2 velocity;
  float angularVelocity = 0;  // degrees a second
  float gravityScale = 1;
  float mass = 1;
  float damping = 0;
  float angularDamping = 0.05f;
  bool freezeRotation = false;
  FIELDS(Component, type, velocity, angularVelocity, gravityScale, mass, damping, angularDamping,
         freezeRotation)

  // Travels there during the next step. A dynamic body stops at what is solid.
  void MovePosition(Vec2 position) { _destination = position; }
  void MoveRotation(float angle) { _destinationAngle = angle; }
  // Stands still: also a move asked for and not yet made is not made.
  void Stop();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Dynamics;

  std::optional<Vec2> _destination;
  std::optional<float> _destinationAngle;
};

}  // namespace engine

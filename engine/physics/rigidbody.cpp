/*
 * The shared physics world's dynamics hold a body only while it is enabled, and stopping one also
 * drops its pending moves.
 */
#include "engine/physics/rigidbody.h"

#include "engine/base/global.h"
#include "engine/physics/world.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody);

void Rigidbody::Stop() {
  velocity = {};
  angularVelocity = 0;
  _destination.reset();
  _destinationAngle.reset();
}

void Rigidbody::OnEnable() { Global<PhysicsWorld>().dynamics.Add(this); }

void Rigidbody::OnDisable() { Global<PhysicsWorld>().dynamics.Remove(this); }

}  // namespace engine
